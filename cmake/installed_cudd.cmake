# Links an installed CUDD (prefix CUDD_ROOT) in place of the bundled engine.
find_path(CUDD_INCLUDE_DIR cudd.h PATHS ${CUDD_ROOT}/include NO_DEFAULT_PATH REQUIRED)
find_library(CUDD_LIBRARY NAMES cudd PATHS ${CUDD_ROOT}/lib ${CUDD_ROOT}/lib64 NO_DEFAULT_PATH REQUIRED)
# The installed header carries no version macro: take it from the library's file name.
get_filename_component(_real ${CUDD_LIBRARY} REALPATH)
get_filename_component(_name ${_real} NAME)
if(_name MATCHES "cudd-([0-9]+\\.[0-9]+\\.[0-9]+)")
  set(CUDD_INSTALLED_VERSION ${CMAKE_MATCH_1})
else()
  set(CUDD_INSTALLED_VERSION "unknown")
endif()
add_library(zarn_cudd_package SHARED IMPORTED GLOBAL)
set_target_properties(zarn_cudd_package PROPERTIES
  IMPORTED_LOCATION ${CUDD_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${CUDD_INCLUDE_DIR}
  INTERFACE_COMPILE_DEFINITIONS "ZARN_INSTALLED_CUDD=1;ZARN_CUDD_VERSION=\"${CUDD_INSTALLED_VERSION}\"")
