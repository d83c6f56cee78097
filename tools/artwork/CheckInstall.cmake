# Installs the build into a scratch prefix and checks that the program and its artwork land where the program
# looks for them after installation (bin/ and share/quorvant/).  cmake -DBUILD=<build dir> -P CheckInstall.cmake
set(prefix "${BUILD}/install-check")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}" RESULT_VARIABLE result
                OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file bin/quorvant share/quorvant/bitmaps/Quorvant.png share/quorvant/bitmaps/Equipment/Equipment.cfg
        share/quorvant/data/Male01Top.cfg share/quorvant/data/Extras/Stands.cfg
        share/quorvant/bitmaps/Skybox/GrassBox/negy.jpg share/quorvant/bitmaps/Grass/GrassGreen_1.bmp
        share/quorvant/bitmaps/Interface/Button_off.gif share/quorvant/bitmaps/Markers/X3.png
        share/quorvant/Translations/es/Quorvant.mo share/quorvant/Uniforms/Sally/Quorvant.uni
        share/quorvant/Uniforms/Sally/Quorvant/Preview.jpg share/quorvant/Uniforms/Sally/Quorvant/Banner.jpg)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "missing after installation: ${file}")
  endif()
endforeach()
file(REMOVE_RECURSE "${prefix}")
