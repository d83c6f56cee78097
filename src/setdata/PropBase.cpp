#include "setdata/PropBase.h"

#include "foundation/AtomicSave.h"
#include "foundation/BoostArchive.h"
#include "foundation/FilePathGuard.h"
#include "platform/RegularFile.h"
#include "setdata/Prop.h"
#include "setdata/PropArchive.h"
#include "setdata/PropMulti.h"

#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <fstream>
#include <sstream>

namespace {

// One line of the message for each attempt that failed; an attempt that met what the one before it met adds none.
void NoteReadError(wxString& errorText, long code, const wxString& description)
{
    const wxString line = "\n" + wxGetTranslation("Error code ") + wxString::Format("%li", code) + ": " + description;
    if (!errorText.EndsWith(line))
        errorText += line;
    wxLogError("PropBase::ReadFile: EXCEPTION CAUGHT WHILE LOADING, errorcode=%li, errorDesc=%s", code, description);
}

// One attempt at reading the file: read() gets the archive and answers the prop. Errors go to errorText.
template <class Read>
std::unique_ptr<PropBase> ReadAttempt(const wxString& path, wxString& errorText, Read read)
{
    std::ifstream in;
    if (qvt::platform::IsRegularFile(path))  // a pipe would hold the open for good
        in.open(std::string(path.fn_str()), std::ios::binary);
    if (!in.is_open()) {
        const wxString why = qvt::platform::DescribeNoRegularFile(path);
        NoteReadError(errorText, boost::archive::archive_exception::input_stream_error,
                      why.empty() ? wxGetTranslation("Cannot be opened.") : why);
        return nullptr;
    }
    try {
        qvt::TextIArchive ar(in);
        return read(ar);
    } catch (const boost::archive::archive_exception& e) {
        NoteReadError(errorText, e.code, e.what());
    } catch (const std::exception& e) {
        NoteReadError(errorText, boost::archive::archive_exception::other_exception, e.what());
    }
    return nullptr;
}

}  // namespace

template <class Archive>
void PropBase::serialize(Archive& /*ar*/, const unsigned int /*version*/)
{
}

QVT_PROP_ARCHIVE(PropBase)

bool PropBase::WriteFile(const wxString& path, const PropBase& prop)
{
    std::ostringstream text;
    try {
        qvt::TextOArchive ar(text);
        const PropBase* pointer = &prop;
        ar << pointer;
    } catch (const std::exception& e) {
        wxLogError("PropBase::WriteFile - the prop cannot be written: %s", e.what());
        return false;
    }

    if (!text || !qvt::SaveBytesAtomically(path, text.str())) {
        wxLogError("PropBase::WriteFile - cannot write '%s'; the file on disk is unchanged", path);
        return false;
    }
    return true;
}

std::unique_ptr<PropBase> PropBase::ReadFile(const wxString& path, wxString& errorText)
{
    errorText.clear();
    // Face images may lie beside the prop file.
    const qvt::FilePathGuard::Scope reading(path);

    std::unique_ptr<PropBase> prop = ReadAttempt(path, errorText, [](qvt::TextIArchive& ar) {
        PropBase* pointer = nullptr;
        ar >> pointer;
        if (!pointer)
            boost::serialization::throw_exception(boost::archive::archive_exception(
                boost::archive::archive_exception::other_exception, "the file holds no prop"));
        return std::unique_ptr<PropBase>(pointer);
    });
    if (prop)
        return prop;

    // The older form: one Prop object, not through a pointer.
    prop = ReadAttempt(path, errorText, [](qvt::TextIArchive& ar) {
        auto single = std::make_unique<Prop>();
        ar >> *single;
        return std::unique_ptr<PropBase>(std::move(single));
    });
    if (prop)
        errorText.clear();
    else  // the file is named once, above what each attempt met
        errorText = wxGetTranslation("An Error occurred while trying to load this file") + "\n" + path + errorText;
    return prop;
}
