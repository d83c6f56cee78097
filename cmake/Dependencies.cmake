# Everything here comes from Debian's packages (installed by scripts/setup).
find_package(wxWidgets 3.2 REQUIRED COMPONENTS gl aui media webview html xml xrc propgrid adv net core base)
find_package(Boost 1.74 REQUIRED COMPONENTS serialization filesystem system)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(CURL REQUIRED)
# The lighter form of the figures (src/figures/LighterFaces.cpp).
find_package(meshoptimizer REQUIRED)
find_package(Threads REQUIRED)
# GIF images are decoded by giflib (foundation/GifImage.h); XML is walked by expat before any tree is built.
find_package(GIF REQUIRED)
find_package(EXPAT REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# Texts of PDF pages are shaped by the toolkit's own text layout (foundation/PageGlyphs.h).
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(GDK REQUIRED IMPORTED_TARGET gdk-3.0)

find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
find_path(CAL3D_INCLUDE_DIR cal3d/cal3d.h REQUIRED)
find_library(CAL3D_LIBRARY cal3d REQUIRED)
find_library(GLU_LIBRARY GLU REQUIRED)

include(${wxWidgets_USE_FILE})
