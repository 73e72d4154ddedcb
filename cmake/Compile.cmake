# Warnings, character set and sanitizers shared by every target of the tree.
add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# Sources are UTF-8; every built-in text is Windows-1252 in the program, as the
# ANSI calls and the package files expect. Clang knows only UTF-8 execution
# texts, so its (fuzzing) builds keep UTF-8 literals.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-finput-charset=UTF-8 -fexec-charset=CP1252)
endif()

if(ZARNO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

if(ZARNO_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -g)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)
  add_link_options(-static -static-libgcc -static-libstdc++)
  # What goes onto a CD carries no symbols or debug sections.
  add_link_options($<$<CONFIG:Release>:-s>)
endif()

# zarno_add_test(name source...): a GoogleTest program registered with ctest;
# under the cross build ctest runs it through the emulator (Wine).
function(zarno_add_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE zarno_gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# ccache, where installed, shares compiled objects between build trees and
# checkouts of the same sources (paths below the source folder hash alike).
find_program(ZARNO_CCACHE ccache)
if(ZARNO_CCACHE)
  set(_zarno_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime,time_macros ${ZARNO_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_zarno_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_zarno_launcher})
endif()
