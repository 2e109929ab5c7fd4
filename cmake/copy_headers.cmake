# Copies generated JNI headers from FROM to TO, touching only those whose text changed.
file(GLOB _headers ${FROM}/*.h)
foreach(_h IN LISTS _headers)
  get_filename_component(_name ${_h} NAME)
  file(COPY_FILE ${_h} ${TO}/${_name} ONLY_IF_DIFFERENT)
endforeach()
