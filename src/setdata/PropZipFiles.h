#pragma once
// The face images of props gathered into a zip archive being written (a show export): each prop's existing face
// images go in as "Props/" + the image's file name, written once however many faces or props show them, and the
// prop's faces are pointed at those names. Faces whose image file does not exist keep their path. The prop is
// changed in place: callers that keep the former paths pass a copy.

#include "foundation/ArchiveFiles.h"

class Prop;
class PropMulti;
class wxZipOutputStream;

namespace qvt::misc {

void AddPropTexturesToArchive(Prop& prop, wxZipOutputStream& zip, WrittenNames& written);
// Every part of a multi-part prop in turn; the number of parts.
int AddPropMultiTexturesToArchive(PropMulti& prop, wxZipOutputStream& zip, WrittenNames& written);

} // namespace qvt::misc
