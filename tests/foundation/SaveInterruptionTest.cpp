// Saves killed at random instants (see support/SaveKills.h) for each kind of file the model writes: settings,
// the settings store, canvas, forms, props, production files and PDF documents. The drill files are tried in
// drillfile/DrillSaveInterruptionTest.

#include "field/Gui.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "foundation/PdfDocument.h"
#include "platform/SettingsStore.h"
#include "setdata/ProductionInfo.h"
#include "setdata/ProductionSegment.h"
#include "setdata/Prop.h"
#include "setdata/PropMulti.h"

#include "support/SaveKills.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

namespace {

using qvt::test::SaveKind;
using qvt::test::TempDir;

constexpr int kKills = 60;

// Large enough that a kill often lands in the middle of the writing.
bool SaveLines(int count, const std::string& target)
{
    FormPod pod;
    for (int i = 0; i < count; ++i) {
        auto line = std::make_shared<FormLine>();
        line->SetName("Form " + std::to_string(i + 1) + " Set 1 Subset 0");
        line->SetPoint(VECTOR2(0, static_cast<float>(i)), 0);
        line->SetPoint(VECTOR2(8, static_cast<float>(i)), 1);
        line->SetComplete(true);
        line->SetNumberOfDots(12);
        pod.AddForm(line);
    }
    return pod.SaveFile(target);
}

// Version 0 has two pages, version 1 three, each with its number in words.
bool SavePdf(int version, const std::string& target)
{
    qvt::PdfDocument document;
    if (!document.Open(target, "Kill test"))
        return false;
    for (int page = 0; page < 2 + version; ++page) {
        wxDC* dc = document.BeginPage(215.9, 279.4);
        if (!dc)
            return false;
        dc->SetFont(wxFont(wxFontInfo(wxSize(0, 30)).Family(wxFONTFAMILY_SWISS)));
        for (int line = 0; line < 40; ++line)
            dc->DrawText(wxString::Format("Movement page %d line %d", page + 1, line), 50, 50 + 30 * line);
        document.EndPage();
    }
    return document.Close();
}

std::string CommandOutput(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    for (size_t read; (read = fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        output.append(buffer, read);
    return pclose(pipe) == 0 ? output : std::string();
}

// Two saves of one document differ in their creation time, so a PDF counts as whole when the reader finds two
// or three pages and the text of the last.
bool IsWholePdf(const std::string& path)
{
    const std::string info = CommandOutput("pdfinfo '" + path + "' 2>/dev/null");
    const std::string::size_type at = info.find("Pages:");
    if (at == std::string::npos)
        return false;
    const int pages = std::atoi(info.c_str() + at + 6);
    if (pages != 2 && pages != 3)
        return false;
    const std::string last = std::to_string(pages);
    const std::string text = CommandOutput("pdftotext -f " + last + " -l " + last + " '" + path + "' - 2>/dev/null");
    return text.find("Movement page " + last + " line 39") != std::string::npos;
}

std::string StorePath()
{
    return std::string(qvt::platform::SettingsStore::FilePath(qvt::misc::kSettingsStoreAppName).fn_str());
}

std::vector<SaveKind> Kinds(const TempDir& dir)
{
    return {
        {"settings", std::string(GlobalSettings::GetConfigFilePath().fn_str()),
         [](int version) {
             GlobalSettings::GetInstance()->SetShowMeasures(version == 1);
             return GlobalSettings::GetInstance()->Save();
         }},
        {"settings store", StorePath(),
         [](int version) {
             // Large enough that a kill often lands in the middle of the writing.
             return qvt::misc::WriteConfigString(qvt::misc::kNotificationHistoryKey,
                                                 wxString(version == 1 ? 'b' : 'a', 200000));
         }},
        {"pdf", dir.File("charts.pdf"),
         [target = dir.File("charts.pdf")](int version) { return SavePdf(version, target); }, IsWholePdf},
        {"canvas", dir.File("field.cnv"),
         [target = dir.File("field.cnv")](int version) {
             Gui::GetInstance()->SetFieldType(version == 1 ? FIELD_HIGH_SCHOOL : FIELD_COLLEGE, true);
             return Gui::GetInstance()->SaveField(target);
         }},
        {"forms", dir.File("lines.frm"),
         [target = dir.File("lines.frm")](int version) { return SaveLines(40 + version, target); }},
        {"prop", dir.File("stage.prp"),
         [target = dir.File("stage.prp")](int version) {
             PropMulti multi;
             for (int i = 0; i < 30 + version; ++i)
                 multi.AddPart(std::make_unique<Prop>(), 0.0f, VECTOR3(static_cast<float>(i), 0, 0));
             return PropBase::WriteFile(target, multi);
         }},
        {"production", dir.File("show.Qvt"),
         [target = dir.File("show.Qvt")](int version) {
             ProductionInfo production;
             production.SetName(version == 1 ? "Second" : "First");
             for (int i = 0; i < 50; ++i) {
                 ProductionSegment segment;
                 segment.SetTitle("Movement " + std::to_string(i));
                 production.SetCurrentSegment(segment);
             }
             return production.WriteFile(target);
         }},
    };
}

TEST(SaveInterruptionTest, AKilledSaveLeavesTheOldFileOrTheNewOneWhole)
{
    TempDir dir;
    std::mt19937 random(20261213);
    for (const SaveKind& kind : Kinds(dir))
        qvt::test::ExpectKilledSavesLeaveAWholeFile(kind, kKills, 6000, random);
}

}  // namespace
