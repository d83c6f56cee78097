#pragma once
// A set of forms handled together: the form selection, the form clipboard, the forms an undo action records and
// the forms of a forms file (".frm"). The forms are held by shared pointers in an ObjectGroup named "FORMS";
// a pod never holds two forms of the same name.
//
// Archive form (class version 0, not tracked): the number of forms (int), then each form as its type code and
// object (Form::SaveThisForm). A forms file is a text archive whose one object is a FormPod.

#include "foundation/Vector.h"
#include "groups/ObjectGroup.h"

#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Form;
class PointExtents;
class WidgetExpand;
class WidgetRotate;

class FormPod {
public:
    FormPod();
    ~FormPod();
    FormPod(const FormPod&) = delete;
    FormPod& operator=(const FormPod&) = delete;

    std::shared_ptr<ObjectGroup> GetGroup() const { return m_group; }
    int GetNumberOfForms() const;
    // The form at the index; empty when out of range or not a form.
    std::shared_ptr<Form> GetForm(int index) const;
    // False for an empty pointer or a second form of the same name.
    bool AddForm(const std::shared_ptr<Form>& form);
    // Adds the forms as AddForm does, in time linear in the pod and the forms together; the number added.
    int AddForms(const std::vector<std::shared_ptr<Form>>& forms);
    bool RemoveForm(const std::string& name);
    void Clear();

    // Fills this pod with copies of the other pod's forms (same names, same performers on the dots).
    FormPod& CopyForms(const FormPod& other);
    // The same with the copies the history keeps of forms (Form::CloneWhole): a block keeps its flips.
    FormPod& CopyFormsWhole(const FormPod& other);
    // The same with every copy deselected and every dot free; the performers stay on the other pod's forms.
    FormPod& CopyFormsEmpty(const FormPod& other);

    // Joint operations on every form, in order.
    void MoveBy(const VECTOR3& offset);
    void ExpandBy(const WidgetExpand& widget, const VECTOR3& point, int handle);
    void RotateBy(const WidgetRotate& widget, const VECTOR3& point, int pickName, double angle);
    void AddToExtents(PointExtents& extents) const;
    // Mirrors every form about one line (axis 0: x, 1: y) through the centre of the pod's extents.
    void MirrorForms(int axis);
    // The rotate widget of the pod's one form; null, with a warning, unless the pod holds exactly one member.
    WidgetRotate* GetFirstWidgetRotate() const;

    // Writes the forms file through a temporary file beside the target, renamed over it only when every write
    // succeeded. False, with an error logged and the old file untouched, on any failure.
    bool SaveFile(const std::string& path) const;
    // Told after each form read: the forms read so far and the number the file holds; false breaks the read off.
    using LoadProgress = std::function<bool(int read, int total)>;
    enum class LoadResult { Read, Refused, Cancelled };
    // Reads a forms file into this pod, replacing its forms, in time linear in its forms. On a damaged, newer or
    // missing file the error is logged, Refused is answered with the reason for the user in `why`, and the pod
    // keeps the forms it held; so too, without a log, when the progress breaks the read off.
    LoadResult LoadFile(const std::string& path, const LoadProgress& progress, wxString* why = nullptr);
    bool LoadFile(const std::string& path) { return LoadFile(path, LoadProgress()) == LoadResult::Read; }

private:
    FormPod& prv_CopyForms(const FormPod& other, std::shared_ptr<Form> (Form::*copy)() const);

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    std::shared_ptr<ObjectGroup> m_group;
};

BOOST_CLASS_VERSION(FormPod, 0)
BOOST_CLASS_TRACKING(FormPod, boost::serialization::track_never)
