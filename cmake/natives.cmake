# zarn_native_library(NAME SOURCES...): a JNI library that carries its own copy of the binding
# runtime and exports its Java_ natives and nothing else.
function(zarn_native_library name)
  add_library(${name} SHARED ${ARGN} $<TARGET_OBJECTS:zarn_binding>)
  add_dependencies(${name} host_classes)
  target_include_directories(${name} PRIVATE ${ZARN_JNI_HEADERS} ${CMAKE_SOURCE_DIR}/binding ${JNI_INCLUDE_DIRS})
  target_compile_options(${name} PRIVATE ${ZARN_WARNINGS})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINKER_LANGUAGE CXX
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_options(${name} PRIVATE
      -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/natives.map -Wl,--no-undefined)
  endif()
  if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    # 32-bit Windows: export each native under its short and its decorated name.
    set(_def ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
    add_custom_command(OUTPUT ${_def}
      COMMAND ${Java_JAVA_EXECUTABLE} -cp ${ZARN_HOST_CLASSES}$<SEMICOLON>${ZARN_TOOL_CLASSES}
              zarn.tools.ExportList ${ZARN_HOST_CLASS_OF_${name}} ${name} ${_def}
      DEPENDS host_classes tool_classes VERBATIM)
    target_sources(${name} PRIVATE ${_def})
  endif()
endfunction()
