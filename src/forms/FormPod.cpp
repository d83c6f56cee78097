/*
 * Holds a set of forms in an object group, passes moves, turns and mirroring on to each of them,
 * and copies, saves and loads them as a whole. Saving goes from SaveFile through the archive to
 * save, which lets each form write its own record. Loading runs the other way into a scratch pod,
 * and the forms are taken over only once everything has been read. The progress callback reaches
 * load through a thread-local pointer, as the archive call has no room for it.
 */
#include "forms/FormPod.h"

#include "forms/Form.h"
#include "forms/FormArc.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "foundation/AtomicSave.h"
#include "foundation/BoostArchive.h"
#include "foundation/PointExtents.h"
#include "platform/RegularFile.h"

#include <boost/archive/archive_exception.hpp>
#include <wx/log.h>

#include <wx/intl.h>

#include <cstdio>
#include <sstream>

namespace {

// A forms file may hold any form type: referring to each type's registration links the types in, and with them
// the registrations that run as the program starts.
void (*volatile const kFormTypes[])() = {&FormArc::Register, &FormBezier::Register, &FormBlock::Register,
                                          &FormCircle::Register, &FormClone::Register};

// Forms files beyond this are no forms file (forty thousand forms take about 47 MB).
constexpr std::size_t kMostFormsFileBytes = std::size_t(512) << 20;

// The progress of the file LoadFile reads on this thread, for the archive's load of the pod.
thread_local const FormPod::LoadProgress* t_loadProgress = nullptr;

// Not derived from std::exception, so a cancelled load cannot land in the handlers that report
// damage.
struct LoadCancelled {};

} // namespace

FormPod::FormPod() : m_group(std::make_shared<ObjectGroup>("FORMS", false, false, false))
{
    (void)kFormTypes[0];
}

FormPod::~FormPod() = default;

int FormPod::GetNumberOfForms() const
{
    return m_group->GetNumberOfMembers();
}

// Null for an index out of range and also for a member that is not a form, which is why the loops
// here test each result.
std::shared_ptr<Form> FormPod::GetForm(int index) const
{
    if (index < 0 || index >= m_group->GetNumberOfMembers())
        return nullptr;
    return std::dynamic_pointer_cast<Form>(m_group->GetMemberAt(index));
}

bool FormPod::AddForm(const std::shared_ptr<Form>& form)
{
    if (!form)
        return false;
    return m_group->AddMember(form);
}

int FormPod::AddForms(const std::vector<std::shared_ptr<Form>>& forms)
{
    return m_group->AddNewMembers(std::vector<std::shared_ptr<GroupableObject>>(forms.begin(), forms.end()));
}

bool FormPod::RemoveForm(const std::string& name)
{
    return m_group->RemoveMember(name);
}

void FormPod::Clear()
{
    m_group->RemoveAllMembers();
}

FormPod& FormPod::CopyForms(const FormPod& other)
{
    return prv_CopyForms(other, &Form::Clone);
}

FormPod& FormPod::CopyFormsWhole(const FormPod& other)
{
    return prv_CopyForms(other, &Form::CloneWhole);
}

// Clone is virtual, so a call through the pointer to Form::Clone still runs the override of the
// form's actual type.
FormPod& FormPod::prv_CopyForms(const FormPod& other, std::shared_ptr<Form> (Form::*copy)() const)
{
    Clear();
    std::vector<std::shared_ptr<Form>> copies;
    for (int i = 0; i < other.GetNumberOfForms(); ++i)
        if (auto form = other.GetForm(i))
            copies.push_back(((*form).*copy)());
    AddForms(copies);
    return *this;
}

FormPod& FormPod::CopyFormsEmpty(const FormPod& other)
{
    Clear();
    std::vector<std::shared_ptr<Form>> copies;
    for (int i = 0; i < other.GetNumberOfForms(); ++i) {
        auto form = other.GetForm(i);
        if (!form)
            continue;
        auto copy = form->Clone();
        if (!copy)
            continue;
        // Selection and performers are cleared on the copy, so the source forms keep theirs.
        copy->Deselect();
        copy->RemoveAllPerformers(false);
        copies.push_back(copy);
    }
    AddForms(copies);
    return *this;
}

void FormPod::MoveBy(const VECTOR3& offset)
{
    for (int i = 0; i < GetNumberOfForms(); ++i)
        if (auto form = GetForm(i))
            form->MoveBy(offset);
}

void FormPod::ExpandBy(const WidgetExpand& widget, const VECTOR3& point, int handle)
{
    for (int i = 0; i < GetNumberOfForms(); ++i)
        if (auto form = GetForm(i))
            form->ExpandBy(widget, point, handle);
}

void FormPod::RotateBy(const WidgetRotate& widget, const VECTOR3& point, int pickName, double angle)
{
    for (int i = 0; i < GetNumberOfForms(); ++i)
        if (auto form = GetForm(i))
            form->RotateBy(widget, point, pickName, angle);
}

void FormPod::AddToExtents(PointExtents& extents) const
{
    for (int i = 0; i < GetNumberOfForms(); ++i)
        if (auto form = GetForm(i))
            form->AddToExtents(extents);
}

// The centre is taken once, over all forms, before the first one moves. Two equally wide forms
// centred at x = 2 and x = 6 flip about 4 and change places; with a centre of its own each would
// stay where it is.
void FormPod::MirrorForms(int axis)
{
    PointExtents extents(false);
    AddToExtents(extents);
    const VECTOR3 centre = extents.GetCenter();
    for (int i = 0; i < GetNumberOfForms(); ++i)
        if (auto form = GetForm(i))
            form->Mirror(axis, &centre);
}

// Gives a widget only when there is exactly one form. The widget belongs to that form, so the
// pointer must not outlive it.
WidgetRotate* FormPod::GetFirstWidgetRotate() const
{
    if (GetNumberOfForms() != 1) {
        wxLogWarning("FormPod::GetFirstWidgetRotate - FormGroup size is not 1. FormGroup Size=%i.",
                     GetNumberOfForms());
        return nullptr;
    }
    auto form = GetForm(0);
    return form ? &form->GetWidgetRotate() : nullptr;
}

template <class Archive>
void FormPod::save(Archive& ar, const unsigned int version) const
{
    // Counts only the members that are forms, because load reads exactly as many records as this
    // number says.
    int count = 0;
    for (int i = 0; i < GetNumberOfForms(); ++i)
        if (GetForm(i))
            ++count;
    ar << count;
    for (int i = 0; i < GetNumberOfForms(); ++i)
        if (auto form = GetForm(i))
            form->SaveThisForm(ar, version);
}

// The pod is emptied first and filled last, so an exception on the way leaves it empty; LoadFile
// therefore reads into a scratch pod.
template <class Archive>
void FormPod::load(Archive& ar, const unsigned int version)
{
    Clear();
    int count = 0;
    ar >> count;
    if (count < 0)
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
    std::vector<std::shared_ptr<Form>> forms;
    for (int i = 0; i < count; ++i) {
        // A record that yields no form is left out but still counts towards the progress.
        if (auto form = Form::LoadThisForm(ar, version))
            forms.push_back(form);
        // The pointer is null outside LoadFile and the callback itself may be empty. It is called
        // after each record, with 1 of count first, and a false answer stops the load.
        if (t_loadProgress && *t_loadProgress && !(*t_loadProgress)(i + 1, count))
            throw LoadCancelled();
    }
    // A form whose name is already here is not added; the rest is still read.
    AddForms(forms);
}

template void FormPod::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void FormPod::load<qvt::TextIArchive>(qvt::TextIArchive&, const unsigned int);

bool FormPod::SaveFile(const std::string& path) const
{
    // The archive is written to memory first: an archive over a file that fails mid-way throws from its
    // destructor.
    std::ostringstream text;
    try {
        {
            // The inner block ends the archive before the text is taken, since its destructor may
            // still write to the stream.
            qvt::TextOArchive ar(text);
            ar << *this;
        }
        // A stream that failed without throwing is caught by the test of text, and the file on
        // disk is then not touched.
        if (text && qvt::SaveBytesAtomically(wxString::FromUTF8(path), text.str()))
            return true;
    } catch (const std::exception& e) {
        wxLogError("FormPod::SaveFile: %s", e.what());
    }
    wxLogError("Unable to save the forms file %s", wxString::FromUTF8(path));
    return false;
}

// This pod changes only when the result is Read. A refusal logs its reason and also hands it to
// why, if given; a cancelled load gives no reason.
FormPod::LoadResult FormPod::LoadFile(const std::string& path, const LoadProgress& progress, wxString* why)
{
    const wxString file = wxString::FromUTF8(path);
    auto refuse = [&](const wxString& reason) {
        wxLogError("Unable to read the forms file %s: %s", file, reason);
        if (why)
            *why = reason;
        return LoadResult::Refused;
    };
    std::string bytes;
    wxString reason;
    if (!qvt::platform::ReadRegularFile(file, kMostFormsFileBytes, bytes, &reason))
        return refuse(reason);
    // Read into a scratch pod first, so that a damaged file leaves this pod as it was.
    FormPod read;
    std::istringstream in(bytes);
    // The stream has its own copy, so the bytes are released here instead of being held twice
    // while the forms are built.
    bytes = std::string();
    // The pointer refers to the caller's callback and must not outlast this call, so each way out
    // puts the previous value back. That also keeps a load started within another from losing the
    // outer one's progress.
    const LoadProgress* previous = t_loadProgress;
    t_loadProgress = &progress;
    // The order of the handlers matters: archive_exception is itself a std::exception and has to
    // come first, or a file from a newer version would be reported as damaged.
    try {
        qvt::TextIArchive ar(in);
        ar >> read;
    } catch (const LoadCancelled&) {
        t_loadProgress = previous;
        return LoadResult::Cancelled;
    } catch (const boost::archive::archive_exception& e) {
        t_loadProgress = previous;
        return refuse(qvt::IsNewerVersionError(e) ? _("it was written by a newer version of Quorvant")
                                                   : wxString::Format(_("it is damaged (%s)"), e.what()));
    } catch (const std::exception& e) {
        t_loadProgress = previous;
        return refuse(wxString::Format(_("it is damaged (%s)"), e.what()));
    }
    t_loadProgress = previous;
    Clear();
    std::vector<std::shared_ptr<Form>> forms;
    for (int i = 0; i < read.GetNumberOfForms(); ++i)
        forms.push_back(read.GetForm(i));
    // The forms are shared with the scratch pod, not cloned, and belong to this pod alone once the
    // scratch pod goes.
    AddForms(forms);
    return LoadResult::Read;
}
