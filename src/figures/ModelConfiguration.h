#pragma once
// A model configuration file (".cfg"): the text that names a Cal3D skeleton, animations, meshes and materials
// for one core model (a figure's body half, the marker, a prop or a piece of scenery).
//
// Lines of "key = value" in the program's key-value syntax (foundation/KeyValueLines.h); a last line without a
// line feed is read too. Keys, exact and case-sensitive, acted on in the order of the lines:
//   scale      a decimal number (text that is not one reads as 0); the last one counts; applied to the whole
//              model after everything is loaded
//   path       the folder prefixed to the file names of later lines and to the texture maps, as written (so it
//              ends with a separator); files read before the first path line get no prefix
//   skeleton   the skeleton file
//   animation  an animation file, named by the value as written
//   mesh       a mesh file, named by the value as written
//   material   a material file
// Any other key, or a line without "=", makes the whole file fail.

#include <istream>
#include <string>
#include <vector>

namespace qvt::figures {

struct ModelConfiguration {
    enum class Key { Scale, Path, Skeleton, Animation, Mesh, Material };
    enum class Fault { None, MissingEquals, UnknownKey, ReadError };

    struct Entry {
        Key key;
        std::string value;
        int line;
    };

    std::vector<Entry> entries;
    Fault fault = Fault::None;
    int faultLine = 0;  // the line of a syntax fault

    // The last scale given, 1 when none is.
    double Scale() const;

    static ModelConfiguration Parse(std::istream& in);
};

} // namespace qvt::figures
