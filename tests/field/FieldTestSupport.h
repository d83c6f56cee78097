#pragma once
// A fresh field state for each test, reset to its working defaults, with scripted answers for every dialog.

#include "field/Gui.h"
#include "foundation/GlobalSettings.h"
#include "platform/Prompt.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

namespace qvt::test {

class FieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Gui::DestroyInstance();
        gui = Gui::GetInstance();
        gui->Reset();
    }
    void TearDown() override { Gui::DestroyInstance(); }

    // A custom canvas of the given size in feet with a grid of majorFeet and divisions on both axes.
    void MakeCustom(float widthFeet, float depthFeet, float majorFeet, int divisions)
    {
        gui->SetFieldType(FIELD_CUSTOM, false);
        gui->SetFieldSize(widthFeet, depthFeet);
        gui->SetGridDistanceBetweenMajorLines(majorFeet, GRID_AXIS_WIDTH);
        gui->SetGridDistanceBetweenMajorLines(majorFeet, GRID_AXIS_DEPTH);
        gui->SerGridDivisionsBetweenMajorLines(divisions, GRID_AXIS_WIDTH);
        gui->SerGridDivisionsBetweenMajorLines(divisions, GRID_AXIS_DEPTH);
    }

    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scopedPrompt{prompt};
    Gui* gui = nullptr;
};

inline std::string ToJson(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// Expected texts name the settings' grid terms as {key}, e.g. "{stageLeft}": the text with the current terms.
inline wxString WithGridNames(wxString text)
{
    const GridNames& names = GlobalSettings::GetInstance()->GetGridNames();
    for (int i = 0; i < GridNames::kCount; ++i)
        text.Replace(wxString("{") + GridNames::GetKey(i) + "}", names[i]);
    return text;
}

} // namespace qvt::test
