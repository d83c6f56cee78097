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

# Every fault stops the run where it happens: no recovery from undefined behaviour.
set(QUORVANT_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
  -fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/scripts/sanitize-ignore.txt)
if(QUORVANT_FUZZ)
  # Coverage for the fuzzer in everything the targets reach; the tests link it too and run as usual.
  list(APPEND QUORVANT_SANITIZE_FLAGS -fsanitize=fuzzer-no-link)
endif()
add_compile_options(${QUORVANT_SANITIZE_FLAGS} -O1 -gline-tables-only)
add_link_options(-fsanitize=address,undefined)
