# The layer rule, checked over the source tree: app -> content -> game -> engine, arrows only
# pointing down, and the third-party libraries the engine wraps included by the engine alone.
#   cmake -DROOT=<source dir> -P cmake/CheckLayers.cmake       reports every breach, fails on any
#   cmake -DSELF_TEST=ON -DWORK=<dir> -P cmake/CheckLayers.cmake  shows the check catches breaches
#
# Tests follow the layer they test: tests/engine may include the engine, tests/game and
# tests/content their layer and those below (game components are tested in the scenes content
# builds), tests/app and tests/e2e anything of ours. The engine's tests may include the libraries
# it wraps, to drive a backend directly, and so may the end-to-end tests, to forge what a
# library reads (a saved-progress store written by hand); game and content tests may not.
# tests/support is shared by every suite, so it may include the engine only. packaging/ (the icon
# painter) draws with the engine. Benchmarks compare our engine with the bare libraries, so bench/
# may include anything.
cmake_minimum_required(VERSION 3.25)

# Which of our layers a folder may include.
set(allowed_engine engine)
set(allowed_game engine game)
set(allowed_content engine game content)
set(allowed_app engine game content app)
set(allowed_tests/engine engine tests)
set(allowed_tests/game engine game content tests)
set(allowed_tests/content engine game content tests)
set(allowed_tests/app engine game content app tests)
set(allowed_tests/e2e engine game content app tests)
set(allowed_tests/support engine tests)
set(allowed_packaging engine packaging)
set(allowed_tests/packaging engine packaging tests)
set(folders engine game content app packaging tests/engine tests/game tests/content tests/app
    tests/e2e tests/packaging tests/support)
# Folders where the wrapped libraries' headers may appear.
set(third_party_ok engine tests/engine tests/e2e)

# Headers of Bullet, Recast/Detour, SDL, GL (epoxy, GL, GLES, EGL), OpenAL, SQLite and curl.
set(third_party_regex
    "^(bt[A-Z][A-Za-z0-9_]*\\.h|BulletCollision/|BulletDynamics/|BulletSoftBody/|LinearMath/|recastnavigation/|Recast[A-Za-z]*\\.h|Detour[A-Za-z]*\\.h|DetourCrowd/|SDL2?/|SDL[_A-Za-z]*\\.h|epoxy/|GL/|GLES[23]?/|EGL/|KHR/|AL/|alc?\\.h|alext\\.h|sqlite3\\.h|curl/)")

# Appends "file:line: message" for every breach in the folders under `root` to `out_var`.
function(check_tree root out_var)
  set(breaches "")
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${root}/${folder}")
      continue()
    endif()
    file(GLOB_RECURSE files RELATIVE "${root}" "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
    list(FIND third_party_ok "${folder}" lib_ok)
    foreach(file IN LISTS files)
      file(STRINGS "${root}/${file}" lines)
      set(n 0)
      foreach(line IN LISTS lines)
        math(EXPR n "${n} + 1")
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
          continue()
        endif()
        set(path "${CMAKE_MATCH_2}")
        if(path MATCHES "^(engine|game|content|app|packaging|tests)/")
          set(layer "${CMAKE_MATCH_1}")
          if(NOT layer IN_LIST allowed_${folder})
            list(APPEND breaches "${file}:${n}: includes ${path}: ${folder} may not include ${layer} (layers: app -> content -> game -> engine)")
          endif()
        elseif(path MATCHES "${third_party_regex}" AND lib_ok EQUAL -1)
          list(APPEND breaches "${file}:${n}: includes ${path}: only the engine includes the libraries it wraps")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out_var} "${breaches}" PARENT_SCOPE)
endfunction()

if(SELF_TEST)
  # A small tree with one breach of each kind and one include of each allowed kind.
  set(root "${WORK}/layer-fixture")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/engine/core/Up.h" "#include \"game/robot/HeroCtrl.h\"\n#include <SDL2/SDL.h>\n")
  file(WRITE "${root}/game/robot/Lib.cpp" "#include \"engine/core/Log.h\"\n#include <btBulletDynamicsCommon.h>\n")
  file(WRITE "${root}/content/Up.cpp" "  #  include \"app/Systems.h\"\n#include \"game/Prelude.h\"\n")
  file(WRITE "${root}/app/Ok.cpp" "#include \"content/Content.h\"\n#include <nlohmann/json.hpp>\n")
  file(WRITE "${root}/tests/engine/Ok.cpp" "#include <AL/al.h>\n#include \"tests/support/TempDir.h\"\n")
  file(WRITE "${root}/tests/support/Up.cpp" "#include \"content/Content.h\"\n#include <curl/curl.h>\n")
  check_tree("${root}" found)
  set(expected
      "content/Up.cpp:1: includes app/Systems.h"
      "engine/core/Up.h:1: includes game/robot/HeroCtrl.h"
      "game/robot/Lib.cpp:2: includes btBulletDynamicsCommon.h"
      "tests/support/Up.cpp:1: includes content/Content.h"
      "tests/support/Up.cpp:2: includes curl/curl.h")
  list(LENGTH found count)
  list(LENGTH expected want)
  foreach(e IN LISTS expected)
    string(FIND "${found}" "${e}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the layer check missed: ${e}\nit reported:\n${found}")
    endif()
  endforeach()
  if(NOT count EQUAL want)
    string(REPLACE ";" "\n" shown "${found}")
    message(FATAL_ERROR "the layer check reported ${count} breaches, ${want} expected:\n${shown}")
  endif()
  file(REMOVE_RECURSE "${root}")
  message(STATUS "the layer check catches each kind of breach")
  return()
endif()

check_tree("${ROOT}" found)
if(found)
  list(LENGTH found count)
  string(REPLACE ";" "\n" shown "${found}")
  message(FATAL_ERROR "${count} include(s) break the layer rule:\n${shown}")
endif()
message(STATUS "every include keeps the layer rule")
