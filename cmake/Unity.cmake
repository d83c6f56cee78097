# Batched ("unity") compiles: most of a source's compile time goes to the headers of the toolkit, Boost and the
# standard library, so the sources of the library and the tests compile in batches, each one translation unit that
# includes a few sources of one folder. A batch holds sources of a single folder only: a file added to a folder
# changes the batches of that folder and no other, and ccache keeps the rest.
#
# Any two sources of a target may meet in one batch, so names local to a source (anonymous namespaces, statics)
# must differ across the target, and a source that includes headers defining macros with common names (X11) is
# kept out of the batches with SKIP_UNITY_BUILD_INCLUSION. Configure with -DQUORVANT_UNITY_BUILD=OFF to compile
# source by source.
option(QUORVANT_UNITY_BUILD "Compile the library and the tests in batches of sources" ON)
set(QUORVANT_UNITY_BATCH 8 CACHE STRING "Most sources of one folder in one batch")

function(quorvant_unity_build target)
  if(NOT QUORVANT_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  # First the number of sources of each folder, then each source's batch: a folder of n sources is cut into
  # ceil(n / batch) batches of nearly equal size.
  set(keys "")
  foreach(source IN LISTS sources)
    get_filename_component(folder "${source}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "f${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
      set(seen_${key} 0)
      list(APPEND keys ${key})
    endif()
    math(EXPR count_${key} "${count_${key}} + 1")
  endforeach()
  foreach(source IN LISTS sources)
    get_filename_component(folder "${source}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "f${folder}" key)
    math(EXPR batches "(${count_${key}} + ${QUORVANT_UNITY_BATCH} - 1) / ${QUORVANT_UNITY_BATCH}")
    math(EXPR batch "${seen_${key}} * ${batches} / ${count_${key}}")
    math(EXPR seen_${key} "${seen_${key}} + 1")
    file(RELATIVE_PATH group "${source_dir}" "${folder}")
    string(MAKE_C_IDENTIFIER "${target}_${group}_${batch}" group)
    set_property(SOURCE "${source}" PROPERTY UNITY_GROUP "${group}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC warns of a class in an included file that holds a type of an anonymous namespace (a header's class would
  # differ between translation units); in a batch every source is an included file.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()
