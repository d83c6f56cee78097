// JSON drill documents: every model reader of the document in the order the drill loader calls them (production,
// set structure, performers with their positions and events, subsets, canvas), then the field and form names
// built from what was read.
#include "FuzzSupport.h"

#include "field/Gui.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "setdata/ProductionInfo.h"

#include <rapidjson/document.h>

QVT_FUZZ_INITIALISE

namespace {

const rapidjson::Value* Member(const rapidjson::Value& object, const char* name, rapidjson::Type type)
{
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.GetType() == type ? &it->value : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(data), size);
    if (document.HasParseError() || !document.IsObject())
        return 0;
    const wxString drillPath = wxString(qvt::fuzz::ScratchFolder()) + "/input.json";
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    int version = 0;
    if (const rapidjson::Value* value = Member(document, "version", rapidjson::kNumberType))
        version = value->IsInt() ? value->GetInt() : 0;
    ProductionInfo production;
    if (const rapidjson::Value* value = Member(document, "productionData", rapidjson::kObjectType))
        production.ImportJsonRapid(*value, drillPath);
    if (const rapidjson::Value* value = Member(document, "setData", rapidjson::kArrayType))
        sets->ImportSetsJsonRapid(*value, version);
    if (Member(document, "performers", rapidjson::kArrayType))
        performers->ImportJsonRapid(document);
    if (const rapidjson::Value* value = Member(document, "setData", rapidjson::kArrayType))
        sets->ImportSubsetsJsonRapid(*value);
    Gui* gui = Gui::GetInstance();
    if (const rapidjson::Value* value = Member(document, "canvas", rapidjson::kObjectType))
        gui->ImportJsonRapid(*value, drillPath);
    gui->CreateGrid();
    if (sets->GetNumberOfSets() > 0) {
        sets->AdjustDrillFormNamesFrom(1);
        sets->SetCurrentSetAndCount(1, 0);
    }
    qvt::fuzz::ResetDrill();
    Gui::DestroyInstance();  // the document reader here does not reset the field itself
    return 0;
}
