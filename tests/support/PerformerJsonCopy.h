#pragma once
// A performer as a drill file in the JSON form gives it back: written with its positions and its description,
// then read into a new performer.

#include "performers/Performer.h"

#include <rapidjson/document.h>

#include <memory>

inline std::shared_ptr<Performer> PerformerJsonCopy(Performer& performer)
{
    rapidjson::Document document(rapidjson::kObjectType);
    rapidjson::Value positions(rapidjson::kObjectType);
    performer.EmitPositionDataJsonRapid(positions, document.GetAllocator());
    rapidjson::Value described(rapidjson::kObjectType);
    performer.EmitJsonRapid(described, document.GetAllocator());
    auto read = std::make_shared<Performer>();
    read->ImportJsonRapid(described, positions);
    return read;
}
