#pragma once
// The abstract form: a formation on the field whose dots the performers stand on during one subset.
//
// This base carries the name, the interaction state and the type code, the operations the sets, the selection
// and the files call, and the two factories that make a form of any type from a file. The form types register
// themselves with the factories under their type code and JSON type word.
//
// A form as stored in an archive by its owner: the type code (int), then the object of that type
// (Form::SaveThisForm writes both; Form::LoadThisForm reads both).

#include "sets/GroupableObject.h"
#include "foundation/Vector.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>

class Group;
class PerformerGroup;

enum FormState { FORM_STATE_HIGHLIGHTED = 530, FORM_STATE_SELECTED = 531, FORM_STATE_NORMAL = 532 };

enum FormType {
    FORM_TYPE_BEZIER = 500,
    FORM_TYPE_LINE = 501,
    FORM_TYPE_CIRCLE = 502,
    FORM_TYPE_BLOCK = 503,
    FORM_TYPE_ARC = 504,
    FORM_TYPE_CLONE = 505,
};

class Form : public GroupableObject, public std::enable_shared_from_this<Form> {
public:
    // How the factories make and read a form of one type.
    struct TypeEntry {
        int code = 0;
        std::string logName;  // "Bezier", "Line", ... as the load log shows it
        std::string jsonType; // "bezier", "line", ... the JSON "type" word
        std::function<std::shared_ptr<Form>()> create;
        // Reads the object of the type (what follows the type code) into a form made by create.
        std::function<void(boost::archive::text_iarchive& ar, Form& form, unsigned int ownerVersion)> loadObject;
    };

    explicit Form(int type);
    ~Form() override;

    int GetType() const { return m_type; }
    int GetState() const { return m_state; }
    bool IsSelected() const { return m_state == FORM_STATE_SELECTED; }

    // Forms keep no group names.
    void AddGroupName(std::string) override {}
    void RemoveGroupName(std::string) override {}
    void SetName(std::string name) override;

    virtual void Recalculate() {}
    virtual void Select(bool activateTool);
    virtual void Highlight();
    virtual void Deselect();
    virtual bool IsInvalid() const { return false; }
    // A new form of the same type and shape with the same name and performers; null when the type cannot.
    virtual std::shared_ptr<Form> Clone() const { return nullptr; }

    virtual void RemoveAllPerformers(bool /*pop*/) {}
    virtual void RemovePerformerByName(const std::string& /*performerName*/) {}
    virtual int GetNumberOfPerformers() const { return 0; }
    // A new group named after the form holding the performers of its dots in dot order; the caller deletes it.
    virtual PerformerGroup* CreatePerformerGroup() const;
    virtual void InsertGroup(Group* /*group*/) {}
    virtual void UpdateWidgets(bool /*recentre*/) {}
    virtual void AddFirstDot(const VECTOR3& /*position*/) {}
    virtual void RelinkDots() {}

    virtual void MouseDrag(double /*x*/, double /*y*/, int /*numNames*/, const unsigned int* /*names*/) {}
    virtual void OnMouseOver(int /*numNames*/, const unsigned int* /*names*/) {}
    virtual void OnMouseLeave(int /*flag*/) {}
    virtual void OnMouseDown(int /*numNames*/, const unsigned int* /*names*/) {}
    virtual void DrawGL(int /*mode*/, bool /*formMode*/) {}
    virtual void DrawWidgetsGL(int /*mode*/) {}

    // Writes the type code and then the form's object; each type writes its own object after the code.
    virtual void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int ownerVersion) const;
    // Reads a type code and the form of that type. A code that no type has is logged and throws
    // boost::archive::archive_exception: what follows it cannot be read, so the load must stop.
    static std::shared_ptr<Form> LoadThisForm(boost::archive::text_iarchive& ar, unsigned int ownerVersion);

    virtual void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const;
    virtual void ImportJsonRapid(const rapidjson::Value& value);
    // A form of the type named by "type", read from the object; null when there is no such type. May throw.
    static std::shared_ptr<Form> ImportThisFormRapid(const rapidjson::Value& value);

    // Splits "Form <n> Set <s> Subset <ss>" (or "BullPen <n> Set <s> Subset <ss>") into its numbers; false, with
    // the outputs untouched, for a name with neither prefix.
    static bool ParseFormName(const std::string& name, int& set, int& subset, int& number);

    static void RegisterType(TypeEntry entry);
    static void UnregisterType(int code);

protected:
    int m_type;
    int m_state = FORM_STATE_NORMAL;
};
