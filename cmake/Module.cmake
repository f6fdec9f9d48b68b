# Our own code builds with warnings on and without warnings; MR_WERROR (on in the test build,
# which CI runs) turns a warning into a failed build, so one cannot slip in unseen.
function(mr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${MR_WERROR}>:-Werror>)
endfunction()

# Keeps in the list named `var` only the sources the fuzz targets need (fuzz/CodeUnderTest.cmake)
# when building the fuzz flavour; leaves it whole otherwise.
function(mr_fuzz_subset var)
  if(NOT MR_FUZZ)
    return()
  endif()
  set(kept)
  foreach(source ${${var}})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    if(relative IN_LIST MR_FUZZ_SOURCES)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# A layer library made of every source under its folder, so adding a file needs no edit here.
function(mr_layer_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  mr_fuzz_subset(sources)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  mr_warnings(${name})
endfunction()
