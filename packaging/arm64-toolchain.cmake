# Cross-building for arm64 (Linux phones) with Debian's crossbuild-essential-arm64 against the
# sysroot of packaging/arm64-sysroot: cmake -DMR_SYSROOT=DIR -DCMAKE_TOOLCHAIN_FILE=this-file.
# Tools built during the build (make-icons) run under qemu-aarch64-static.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MR_SYSROOT)
if(NOT MR_SYSROOT)
  message(FATAL_ERROR "Set MR_SYSROOT to the arm64 sysroot (see packaging/arm64-sysroot)")
endif()
set(CMAKE_SYSROOT ${MR_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${MR_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${MR_SYSROOT})

# pkg-config reads the sysroot's .pc files and prefixes their paths with it.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR}
    "${MR_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${MR_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${MR_SYSROOT})
