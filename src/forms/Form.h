#pragma once
// The abstract form: a formation on the field whose dots the performers stand on during one subset.
//
// The base owns the dots, the rotate and expand widgets, the interaction state, the label flags and the type
// code, and keeps a form's dots and its performers' records of the form in step. The form types compute their
// shapes and register themselves with the two factories under their type code and JSON type word.
//
// A form as stored in an archive by its owner: the type code (int), then the object of that type
// (Form::SaveThisForm writes both; Form::LoadThisForm reads both). The object of a type holds its own members and
// then the Form base record (class version 4; not tracked):
//   v0 the dots (count, then each Dot through a pointer), v0 type (int), v2 label side, v2 label alternate,
//   v3 notifyPerformerOnDelete, v4 rotate widget, v0 the GroupableObject part (version 0: the name).
// Members of later versions keep their constructed values when an older record is read.

#include "forms/Dot.h"
#include "foundation/Vector.h"
#include "foundation/WidgetExpand.h"
#include "foundation/WidgetRotate.h"
#include "sets/GroupableObject.h"
#include "sets/GroupableObjectPart.h"

#include "foundation/BoostArchive.h"
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Group;
class PerformerGroup;
class PointExtents;

enum FormState { FORM_STATE_HIGHLIGHTED = 530, FORM_STATE_SELECTED = 531, FORM_STATE_NORMAL = 532 };

enum FormType {
    FORM_TYPE_BEZIER = 500,
    FORM_TYPE_LINE = 501,
    FORM_TYPE_CIRCLE = 502,
    FORM_TYPE_BLOCK = 503,
    FORM_TYPE_ARC = 504,
    FORM_TYPE_CLONE = 505,
};

// What a form shows of itself in field units, for the views that draw it without GL (the drill page) and for the
// handles the field views draw (FormShape.cpp): its outlines, and the shape handles of a selected form, each
// under the name a pick of it carries.
struct FormOutline {
    std::vector<VECTOR2> points;
    bool closed = false;
};
struct FormHandle {
    unsigned int name = 0;
    VECTOR2 at;
};

// GL render modes as the drawing slots receive them.
enum { FORM_GL_RENDER = 7168, FORM_GL_SELECT = 7170 };

class Form : public GroupableObject, public std::enable_shared_from_this<Form> {
public:
    // How the factories make and read a form of one type.
    struct TypeEntry {
        int code = 0;
        std::string logName;  // "Bezier", "Line", ... as the load log shows it
        std::string jsonType; // "bezier", "line", ... the JSON "type" word
        std::function<std::shared_ptr<Form>()> create;
        // Reads the object of the type (what follows the type code) into a form made by create.
        std::function<void(qvt::TextIArchive& ar, Form& form, unsigned int ownerVersion)> loadObject;
    };

    // The point snapped to the field's grid (qvt::GetFieldServices; without a field no snapping).
    static VECTOR3 SnapToGrid(const VECTOR3& point);

    explicit Form(int type);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    int GetType() const { return m_type; }
    int GetState() const { return m_state; }
    bool IsSelected() const { return m_state == FORM_STATE_SELECTED; }
    bool GetLabelSide() const { return m_labelSide; }
    void SetLabelSide(bool side) { m_labelSide = side; }
    bool GetLabelAlternate() const { return m_labelAlternate; }
    void SetLabelAlternate(bool alternate) { m_labelAlternate = alternate; }
    bool GetNotifyPerformerOnDelete() const { return m_notifyPerformerOnDelete; }
    void SetNotifyPerformerOnDelete(bool notify) { m_notifyPerformerOnDelete = notify; }
    bool IsDropTarget() const { return m_dropTarget; }
    bool IsInvalid() const { return m_dropTarget; }
    bool IsDotSelectionMode() const { return m_lastSelectionFlag; }
    void SetDotSelectionMode(bool on) { m_lastSelectionFlag = on; }
    const std::vector<int>& GetLastSelection() const { return m_lastSelection; }
    int GetDropStart() const { return m_dropStart; }
    int GetDropEnd() const { return m_dropEnd; }
    WidgetRotate& GetWidgetRotate() { return m_widgetRotate; }
    const WidgetRotate& GetWidgetRotate() const { return m_widgetRotate; }
    WidgetExpand& GetWidgetExpand() { return m_widgetExpand; }
    const WidgetExpand& GetWidgetExpand() const { return m_widgetExpand; }

    // The dots, dot 0 first.
    int GetDotCount() const { return static_cast<int>(m_dotList.size()); }
    Dot* GetDot(int index) const;

    // --- Slots ------------------------------------------------------------------------------------------------
    // Forms keep no group names.
    void AddGroupName(std::string) override {}
    void RemoveGroupName(std::string) override {}
    // Renames and tells the performers on the dots; a different name switches notifyPerformerOnDelete on.
    void SetName(std::string name) override;
    virtual void Recalculate() {}
    // The nearest drop point for n performers; sets the drop range. The base gives (0, 0, 0).
    virtual VECTOR3 GetDropRange(const VECTOR3& point, int numPerformers);
    virtual void RemoveEmptyDots();
    virtual void DrawGL(int /*mode*/, bool /*formMode*/) {}
    virtual void DrawWidgetsGL(int /*mode*/) {}
    virtual std::vector<FormOutline> GetOutlines() const { return {}; }
    virtual std::vector<FormHandle> GetHandles() const { return {}; }
    // The dots in the render pass (never picked): dot 0 purple, the drop range blue, the others black on a
    // selected form, else white; and the drop range's line (FormDraw.cpp).
    void DrawDotsGL(int mode);
    virtual void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const;
    virtual void ImportJsonRapid(const rapidjson::Value& value);
    virtual void OnExpandWidget(const VECTOR3& /*point*/, int /*handle*/) {}
    virtual void FindDots() {}
    virtual void SetLabelDirections(bool /*all*/) {}
    virtual void Mirror(int /*axis*/, const VECTOR3* /*centre*/) {}
    virtual void AddToExtents(PointExtents& /*extents*/) const {}
    // A new form of the same type and shape with the same name and performers; null when the type cannot.
    virtual std::shared_ptr<Form> Clone() const { return nullptr; }
    std::shared_ptr<Form> Duplicate() const { return Clone(); }
    // The history's copy of the form, and the swap that puts a copy's content back: as Clone and CopyFrom, and
    // also with what those leave out of a copy (a block's flips), so that an undone edit leaves the form as it
    // was.
    virtual std::shared_ptr<Form> CloneWhole() const { return Clone(); }
    virtual void CopyWholeFrom(const Form& other) { CopyFrom(other); }
    virtual int GetNumberOfDots() const { return GetDotCount(); }
    // Base part: empties and flags the last selection and gives every performer of the group the form's name.
    virtual void InsertGroup(Group* group);
    virtual void MouseDrag(double /*x*/, double /*y*/, int /*numNames*/, const unsigned int* /*names*/) {}
    virtual void OnMouseOver(int /*numNames*/, const unsigned int* /*names*/) {}
    virtual void OnMouseLeave(int /*flag*/) {}
    // A press on one of the form's handles or segments (its part first, as MouseDrag's names after the form's
    // index), at the field point, with the modifier keys of the press; true when it changed the form.
    virtual bool OnMouseDown(const std::vector<int>& /*handle*/, const VECTOR3& /*point*/, int /*modifiers*/)
    {
        return false;
    }
    virtual void UpdateWidgets(bool /*recentre*/) {}
    virtual void Rotate(double /*angle*/) {}
    // Shows the rotate widget's text in the rotation label; types apply the drag first.
    virtual void OnRotateWidget(const VECTOR3& point, int pickName);
    // Writes the type code and then the form's object; each type writes its own object after the code.
    virtual void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int ownerVersion) const;
    virtual void SetDropTarget() { m_dropTarget = true; }
    virtual void ClearDropTarget() { m_dropTarget = false; }
    // Selected; with activateTool (the user selected it alone in form mode) the tool of its type opens and takes
    // it (FormToolLink.h).
    virtual void Select(bool activateTool);
    virtual void Highlight();
    // Back to normal; the tool that edits it lets it go.
    virtual void Deselect();
    // Copies the shared state and the dots of another form of the same type; the copy never clears its
    // performers' records (notifyPerformerOnDelete off) until it gets another name.
    virtual void CopyFrom(const Form& other);
    // Only when the form has no dot: one dot at the position (types pass a point of their own shape).
    virtual void AddFirstDot(const VECTOR3& position);

    // --- Dots and performers ----------------------------------------------------------------------------------
    void DeleteAllDots(bool notify);
    void RelinkDots();
    VECTOR3 GetClosestDot(const VECTOR3& point, int& index) const;
    void MoveAllPerformers();
    bool PutPerformerOnDot(const std::string& performerName, int index);
    bool SwapPerformerOnDot(const std::string& performerA, const std::string& performerB);
    virtual void RemoveAllPerformers(bool pop);
    virtual void RemovePerformerByName(const std::string& performerName);
    void ReversePerformers();
    void ReverseSelectedPerformers();
    void ShiftPerformers(int n);
    int GetDotIndexOfPerformer(const std::string& performerName) const;
    virtual int GetNumberOfPerformers() const;
    // A new group named after the form holding the performers of its dots in dot order.
    virtual std::unique_ptr<PerformerGroup> CreatePerformerGroup() const;
    // Re-aims the labels when the global setting asks for it.
    void UpdateLabelDirections();

    // --- Joint transforms (the form pod) ----------------------------------------------------------------------
    void MoveBy(const VECTOR3& offset);
    void ExpandBy(const WidgetExpand& widget, const VECTOR3& point, int handle);
    void RotateBy(const WidgetRotate& widget, const VECTOR3& point, int pickName, double angle);
    void SetRotateCenter(const VECTOR2& centre) { m_widgetRotate.SetCenter(centre); }
    void SetRotationAngle(float angle) { m_widgetRotate.SetAngle(angle); }

    // --- Files ------------------------------------------------------------------------------------------------
    // Reads a type code and the form of that type. A code that no type has is logged and throws
    // boost::archive::archive_exception: what follows it cannot be read, so the load must stop.
    static std::shared_ptr<Form> LoadThisForm(qvt::TextIArchive& ar, unsigned int ownerVersion);
    // A form of the type named by "type", read from the object; null when there is no such type. May throw.
    static std::shared_ptr<Form> ImportThisFormRapid(const rapidjson::Value& value);
    // A new line form.
    static std::shared_ptr<Form> NewLineForm();

    // Splits "Form <n> Set <s> Subset <ss>" (or "BullPen <n> Set <s> Subset <ss>") into its numbers; false, with
    // the outputs untouched, for a name with neither prefix. Numbers that cannot be read leave their outputs.
    static bool ParseFormName(const std::string& name, int& set, int& subset, int& number);

    // Registering a code again hides the earlier entry until the new one is unregistered.
    static void RegisterType(TypeEntry entry);
    static void UnregisterType(int code);

    // The most dots a form holds; a larger count comes only from a damaged file.
    static constexpr int kMostDots = 65535;
    // A count held to 0..kMostDots (not a number: 0).
    static int ClampDotCount(double n);

protected:
    // Appends a free dot linked to this form at the position.
    Dot* AppendDot(const VECTOR3& position);
    Dot* InsertDot(int index, const VECTOR3& position);
    void DeleteDotAt(int index);
    void ClearLastSelection() { m_lastSelection.clear(); }
    void AddToLastSelection(int index) { m_lastSelection.push_back(index); }
    void SetDropRange(int start, int end)
    {
        m_dropStart = start;
        m_dropEnd = end;
    }

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    std::vector<std::unique_ptr<Dot>> m_dotList;
    WidgetRotate m_widgetRotate{0.0};
    WidgetExpand m_widgetExpand;
    std::vector<int> m_lastSelection;
    int m_dropStart = 0;
    int m_dropEnd = 0;
    int m_state = FORM_STATE_NORMAL;
    bool m_labelSide = true;
    bool m_labelAlternate = false;
    bool m_notifyPerformerOnDelete = true;
    int m_type;
    bool m_dropTarget = false;
    bool m_lastSelectionFlag = false;
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(Form)
BOOST_CLASS_VERSION(Form, 4)
BOOST_CLASS_TRACKING(Form, boost::serialization::track_never)

namespace qvt::misc {
// Whether the performer list's selection ("SELECTION") holds a member of the object's name; without a
// performer list nothing is selected.
bool IsSelected(const GroupableObject& object);
} // namespace qvt::misc
