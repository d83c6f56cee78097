#pragma once
// Unpacking a uniform package (".uniform", written by Uniform::ExportUniform) below the user's documents folder:
// "Uniforms/<figure>/<base>.uni" and the files of its material folder "Uniforms/<figure>/<base>/".
//
// A package comes from another user, so it is read whole first (foundation/ZipPackage.h: every entry within its
// bounds, its checksum right, the archive whole) and refused, with nothing written, when any entry would land
// outside the documents folder (an absolute name, a drive, "..", "."), is a symbolic link, or when it holds more
// than kMostUniformEntries files. What the archive stores as permissions is not used: files are made as the
// program makes every file. Then the entries are written in their order, each by one atomic save; an existing
// file is replaced only after the question (when one is given) allows it.

#include <wx/string.h>

#include <functional>
#include <vector>

namespace qvt::figures {

constexpr int kMostUniformEntries = 1000;

enum class OverwriteAnswer { Yes, YesToAll, No, Closed };

struct UniformImportPrompts {
    // Asked for an existing file while asking is on; Yes and Yes To All replace it and stop the asking, No and a
    // closed question end the import (files written before stay).
    std::function<OverwriteAnswer(const wxString& target)> askOverwrite;
    // A file that could not be replaced; the import goes on with the next.
    std::function<void(const wxString& target)> tellNotReplaced;
};

struct UniformImport {
    bool ok = false;
    wxString refusal;        // why the package was refused as a whole (then nothing was written)
    wxString uniformFile;    // the first ".uni" written, as a full path; empty when the package has none
    std::vector<wxString> written;
};

UniformImport ImportUniformPackage(const wxString& package, const wxString& root, const UniformImportPrompts& prompts);

}  // namespace qvt::figures
