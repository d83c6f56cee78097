# The sanitizer and fuzzing builds. Both ask for clang; the ordinary build is untouched.
if(QUORVANT_FUZZ AND NOT QUORVANT_SANITIZE)
  set(QUORVANT_SANITIZE ON)
endif()
if(NOT QUORVANT_SANITIZE)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "QUORVANT_SANITIZE and QUORVANT_FUZZ need clang (CMAKE_CXX_COMPILER=clang++-14)")
endif()

# Every fault stops the run where it happens: no recovery from undefined behaviour. The ignore list is read by
# the compiler, but ccache does not hash it: its checksum goes into the flags, so that an object compiled under
# another version of the list is never taken from the cache (one such object kept a check the list leaves out,
# and the program could not be linked). A change of the list configures again.
set(QUORVANT_SANITIZE_IGNORELIST ${CMAKE_SOURCE_DIR}/scripts/sanitize-ignore.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUORVANT_SANITIZE_IGNORELIST})
file(MD5 ${QUORVANT_SANITIZE_IGNORELIST} QUORVANT_SANITIZE_IGNORELIST_MD5)
set(QUORVANT_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
  -fsanitize-ignorelist=${QUORVANT_SANITIZE_IGNORELIST}
  -DQUORVANT_SANITIZE_IGNORELIST_MD5=${QUORVANT_SANITIZE_IGNORELIST_MD5})
if(QUORVANT_FUZZ)
  # Coverage for the fuzzer in everything the targets reach; the tests link it too and run as usual.
  list(APPEND QUORVANT_SANITIZE_FLAGS -fsanitize=fuzzer-no-link)
endif()
add_compile_options(${QUORVANT_SANITIZE_FLAGS} -O1 -gline-tables-only)
add_link_options(-fsanitize=address,undefined)
