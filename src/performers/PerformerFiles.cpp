// The performer's two file forms.
//
// Archive record (class version 6; older versions load field by field):
//   v1 instrument, v2 model, groupNames, tag, the GroupableObject part (the
//   performer number), v3 baseUniform, displayName, chair, relativeAbility
//   (16-bit), marker, v4 number of sets (32-bit) and each PerformerSetData,
//   isProp and, when set, the prop (a Prop in place in v4 and v5, a PropBase
//   pointer from v6), v5 visible, the colour as CSS text, colourValue
//   (VECTOR4).
// JSON: the performer object of the drill's "performers" array and its entry in
// "positionData".

#include "performers/Performer.h"

#include "foundation/JsonStrings.h"
#include "foundation/wxStringBoostSerialization.h"
#include "foundation/SetMemory.h"
#include "setdata/PerformerSetData.h"
#include "setdata/Prop.h"
#include "setdata/PropMulti.h"
#include "sets/Group.h"
#include "sets/GroupableObjectPart.h"

#include "foundation/BoostArchive.h"
#include "foundation/PointerListArchive.h"
#include "sets/FormName.h"
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <wx/log.h>

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

constexpr std::size_t kMostGroupNames = 65535;

using qvt::json::FromJson;
using qvt::json::ToJson;

const rapidjson::Value *Member(const rapidjson::Value &object,
                               const char *key) {
  if (!object.IsObject())
    return nullptr;
  auto it = object.FindMember(key);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

} // namespace

template <class Archive>
void Performer::serialize(Archive &ar, const unsigned int version) {
  if constexpr (Archive::is_saving::value) {
    const std::int32_t sets = static_cast<std::int32_t>(setData.size());
    ar << instrument;
    ar << model.Get();
    ar << groupNames;
    const std::string archivedTag = qvt::ToArchiveString(wxString::FromUTF8(tag));
    ar << archivedTag;
    const GroupableObjectPart part{&m_name};
    ar << part;
    ar << baseUniform;
    ar << displayName;
    ar << chair;
    ar << relativeAbility;
    ar << marker;
    ar << sets;
    for (const std::unique_ptr<PerformerSetData> &data : setData)
      ar << *data;
    const bool propFlag = isProp;
    ar << propFlag;
    if (isProp) {
      const PropBase *held = prop.get();
      ar << held;
    }
    ar << visible;
    const wxString colourText = colour.GetAsString(wxC2S_CSS_SYNTAX);
    ar << colourText;
    ar << colourValue;
  } else {
    if (version >= 1)
      ar >> instrument;
    if (version >= 2) {
      wxString modelName;
      ar >> modelName;
      SetModel(modelName);
    }
    qvt::LoadBoundedList(ar, groupNames, kMostGroupNames);
    std::string archivedTag;
    ar >> archivedTag;
    tag = qvt::FromArchiveString(archivedTag).utf8_string();
    GroupableObjectPart part{&m_name};
    ar >> part;
    if (version >= 3) {
      ar >> baseUniform;
      ar >> displayName;
      ar >> chair;
      ar >> relativeAbility;
      ar >> marker;
    }
    if (version >= 4) {
      std::int32_t sets = 0;
      ar >> sets;
      setData.clear();
      // The list itself in the performers' memory (a damaged count reads no further than the file).
      ReserveSets(static_cast<std::size_t>(std::clamp(sets, 0, qvt::SetMemory::kMostSets)));
      for (std::int32_t i = 0; i < sets; ++i) {
        // Each set's data in its set's memory (SetMemory.h).
        qvt::SetMemoryScope memory(i + 1);
        auto data = std::make_unique<PerformerSetData>(this);
        ar >> *data;
        setData.push_back(std::move(data));
      }
      // Runs of sets without events keep one start state.
      ShareEqualStartStates();
      bool propFlag = false;
      ar >> propFlag;
      if (propFlag) {
        if (version < 6) {
          auto single = std::make_unique<Prop>();
          ar >> *single;
          SetProp(std::move(single));
        } else {
          PropBase *read = nullptr;
          ar >> read;
          SetProp(std::unique_ptr<PropBase>(read));
        }
      } else {
        SetIsProp(false);
      }
    }
    if (version >= 5) {
      ar >> visible;
      wxString colourText;
      ar >> colourText;
      colour.Set(colourText);
      ar >> colourValue;
    }
    RebuildMarkerBitmap();

    // Old files kept form memberships among the group names.
    for (int i = static_cast<int>(groupNames.size()) - 1; i >= 0; --i) {
      std::string name = groupNames[i];
      int set = 1, subset = 0, number = 0;
      if (name == "SELECTION") {
        groupNames.erase(groupNames.begin() + i);
      } else if (ParseFormName(name, set, subset, number)) {
        groupNames.erase(groupNames.begin() + i);
        if (name.rfind("BullPen ", 0) == 0)
          name += " Set 1 Subset 0";
        SetForm(name);
      }
    }
  }
}

template void Performer::serialize(boost::archive::text_oarchive &,
                                   const unsigned int);
template void Performer::serialize(qvt::TextIArchive &,
                                   const unsigned int);

void Performer::EmitJsonRapid(
    rapidjson::Value &object,
    rapidjson::Document::AllocatorType &allocator) const {
  if (!object.IsObject())
    object.SetObject();
  const char *type = "";
  if (isProp)
    type = "prop";
  else if (model == "James")
    type = "musician";
  else if (model == "Sally")
    type = "guard";
  object.AddMember("type", rapidjson::StringRef(type), allocator);
  object.AddMember("id",
                   rapidjson::Value(qvt::NarrowToUtf8(GetName()), allocator),
                   allocator);
  object.AddMember("name", ToJson(displayName, allocator), allocator);
  object.AddMember("tag", rapidjson::Value(tag, allocator), allocator);
  object.AddMember("instrument", ToJson(instrument, allocator),
                   allocator);
  object.AddMember("chair", ToJson(chair, allocator), allocator);
  wxString markerName = marker.AfterLast('/').AfterLast('\\');
  if (markerName.Lower().EndsWith(".png"))
    markerName = markerName.Left(markerName.length() - 4);
  object.AddMember("marker", ToJson(markerName, allocator), allocator);
  object.AddMember("visible", visible, allocator);
  rapidjson::Value colourArray(rapidjson::kArrayType);
  for (int i = 0; i < 4; ++i)
    colourArray.PushBack(colourValue[i], allocator);
  object.AddMember("color", colourArray, allocator);
  rapidjson::Value groups(rapidjson::kArrayType);
  for (const std::string &name : groupNames)
    groups.PushBack(rapidjson::Value(qvt::NarrowToUtf8(name), allocator),
                    allocator);
  object.AddMember("groups", groups, allocator);
  object.AddMember("relativeAbility", static_cast<int>(relativeAbility),
                   allocator);
  rapidjson::Value quorvant(rapidjson::kObjectType);
  quorvant.AddMember("baseUniform", ToJson(baseUniform, allocator),
                     allocator);
  object.AddMember("quorvant", quorvant, allocator);
  if (isProp && prop)
    prop->EmitJsonRapid(object, allocator);
}

void Performer::EmitPositionDataJsonRapid(
    rapidjson::Value &object,
    rapidjson::Document::AllocatorType &allocator) const {
  if (!object.IsObject())
    object.SetObject();
  object.AddMember("performerId",
                   rapidjson::Value(qvt::NarrowToUtf8(GetName()), allocator),
                   allocator);
  rapidjson::Value sets(rapidjson::kArrayType);
  for (size_t i = 0; i < setData.size(); ++i)
    setData[i]->EmitJsonRapid(sets, allocator, static_cast<int>(i));
  object.AddMember("sets", sets, allocator);
}

void Performer::ImportJsonRapid(const rapidjson::Value &performer,
                                const rapidjson::Value &positionData) {
  if (const rapidjson::Value *sets = Member(positionData, "sets");
      sets && sets->IsArray()) {
    ReserveSets(setData.size() + sets->Size());
    for (const rapidjson::Value &element : sets->GetArray()) {
      if (!element.IsObject())
        continue;
      // Each set's data in its set's memory (SetMemory.h).
      qvt::SetMemoryScope memory(static_cast<int>(setData.size()) + 1);
      auto data = std::make_unique<PerformerSetData>(this);
      data->ImportJsonRapid(element);
      setData.push_back(std::move(data));
    }
    // Runs of sets without events keep one start state.
    ShareEqualStartStates();
  }
  // The default events below are reset in set 1; a performer read without sets
  // gets an empty one.
  if (setData.empty()) {
    wxLogWarning("Performer::ImportJsonRapid: performer without sets");
    setData.push_back(std::make_unique<PerformerSetData>(this));
  }
  if (const rapidjson::Value *id = Member(performer, "id");
      id && id->IsString())
    GroupableObject::SetName(
        qvt::Utf8ToNarrow(std::string(id->GetString(), id->GetStringLength())));
  if (const rapidjson::Value *value = Member(performer, "tag");
      value && value->IsString())
    SetTag(std::string(value->GetString(), value->GetStringLength()));
  if (const rapidjson::Value *value = Member(performer, "instrument");
      value && value->IsString())
    SetInstrument(FromJson(*value));
  if (const rapidjson::Value *value = Member(performer, "chair");
      value && value->IsString())
    SetChair(FromJson(*value));
  // The personal name goes out as "name" and must come back, or every JSON
  // round trip would forget it.
  if (const rapidjson::Value *value = Member(performer, "name");
      value && value->IsString())
    displayName = FromJson(*value);
  if (const rapidjson::Value *value = Member(performer, "marker");
      value && value->IsString())
    SetMarker(FromJson(*value) + ".png");
  const rapidjson::Value *visibleValue = Member(performer, "visible");
  visible =
      visibleValue && visibleValue->IsBool() ? visibleValue->GetBool() : true;
  if (const rapidjson::Value *value = Member(performer, "color");
      value && value->IsArray() && value->Size() >= 4) {
    int component[4];
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
      const rapidjson::Value &c = (*value)[i];
      // A component is a fraction of full intensity; one beyond 0..1 is held to it rather than wrapped.
      const double f = c.IsNumber() ? std::clamp(c.GetDouble(), 0.0, 1.0) : 0.0;
      component[i] = static_cast<int>(static_cast<float>(f) * 255.0f);
    }
    SetColour(wxColour(component[0], component[1], component[2], component[3]));
    // The alpha goes to the colour value too, or the next save would lose it.
    colourValue.a = static_cast<float>(component[3]) / 255.0f;
  }
  groupNames.clear();
  if (const rapidjson::Value *value = Member(performer, "groups");
      value && value->IsArray())
    for (const rapidjson::Value &name : value->GetArray())
      if (name.IsString())
        groupNames.push_back(qvt::Utf8ToNarrow(
            std::string(name.GetString(), name.GetStringLength())));
  const rapidjson::Value *ability = Member(performer, "relativeAbility");
  // A number the ability cannot hold is no ability, as a text is not.
  const bool abilityFits =
      ability && ability->IsNumber() &&
      ability->GetDouble() > std::numeric_limits<std::int16_t>::min() - 1.0 &&
      ability->GetDouble() < std::numeric_limits<std::int16_t>::max() + 1.0;
  relativeAbility =
      abilityFits
          ? static_cast<std::int16_t>(ability->GetDouble())
          : std::int16_t(5);
  wxString uniform = "Quorvant";
  if (const rapidjson::Value *quorvant = Member(performer, "quorvant");
      quorvant && quorvant->IsObject())
    if (const rapidjson::Value *value = Member(*quorvant, "baseUniform");
        value && value->IsString())
      uniform = FromJson(*value);
  SetBaseUniform(uniform);
  if (const rapidjson::Value *value = Member(performer, "type");
      value && value->IsString()) {
    const std::string type(value->GetString(), value->GetStringLength());
    if (type == "prop")
      SetIsProp(true);
    else if (type == "musician")
      SetModel("James");
    else if (type == "guard")
      SetModel("Sally");
  }
  if (const rapidjson::Value *props = Member(performer, "props");
      isProp && props && props->IsArray()) {
    if (props->Size() >= 2) {
      auto multi = std::make_unique<PropMulti>();
      multi->LoadJsonRapid(*props);
      SetProp(std::move(multi));
    } else {
      auto single = std::make_unique<Prop>();
      if (props->Size() == 1 && (*props)[0].IsObject())
        single->LoadJsonRapid((*props)[0]);
      SetProp(std::move(single));
    }
  }
}
