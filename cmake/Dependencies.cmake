# liblzo2: Debian's package natively, our own static build from Debian's source for Windows.
if(WIN32)
  if(NOT ZARNO_LZO_PREFIX)
    set(ZARNO_LZO_PREFIX ${CMAKE_BINARY_DIR}/lzo2)
  endif()
  add_library(lzo2 STATIC IMPORTED)
  set_target_properties(lzo2 PROPERTIES
    IMPORTED_LOCATION ${ZARNO_LZO_PREFIX}/lib/liblzo2.a
    INTERFACE_INCLUDE_DIRECTORIES ${ZARNO_LZO_PREFIX}/include)
else()
  find_path(LZO_INCLUDE_DIR lzo/lzo1x.h REQUIRED)
  find_library(LZO_LIBRARY lzo2 REQUIRED)
  add_library(lzo2 INTERFACE)
  target_include_directories(lzo2 INTERFACE ${LZO_INCLUDE_DIR})
  target_link_libraries(lzo2 INTERFACE ${LZO_LIBRARY})
endif()

# GoogleTest: built from Debian's sources, so that the same version serves both builds.
if(NOT ZARNO_FUZZ)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  add_library(zarno_gtest_main INTERFACE)
  target_link_libraries(zarno_gtest_main INTERFACE GTest::gtest_main)
endif()
