#pragma once
// Drills for the printing tests: a small drill with a halt whose rows and counts can be worked out by hand, and a
// synthetic drill of any number of rows for the pagination.

#include "foundation/GlobalSettings.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "setdata/TimeRange.h"
#include "timing/TimeAxisTestSupport.h"

#include <wx/utils.h>

#include <memory>

namespace qvt::test {

// Set 1 of 8 counts; set 2 of 4 counts, a halt of 2 and 2 more; set 3 of 8 counts. Performer 1 ("A1", "Ann")
// starts on the field centre, marches 8 steps (1.5 field units) to stage left in set 1, stands through the first
// subset and the halt of set 2 and takes 4 more steps in its last 2 counts. Performer 2 ("B1") stands at the
// front of the field and does not stop on set 2's last subset.
struct HaltDrill {
    std::shared_ptr<Performer> first;
    std::shared_ptr<Performer> second;

    HaltDrill()
    {
        DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
        sets->ClearSetList();
        BuildSets(*sets, {{{8}, 120}, {{4, 2, 2}, 120}, {{8}, 120}});
        sets->GetSubset(2, 1)->SetHalt(true);
        PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
        first = performers->AddPerformer(0.0f, 0.0f, "James");
        first->SetTag("A1");
        first->SetDisplayName("Ann");
        first->InsertSubset(2, 1, 4);
        first->InsertSubset(2, 2, 6);
        first->SetPosition(VECTOR3(1.5f, 0.0f, 0.0f), 2, 0);
        first->SetPosition(VECTOR3(1.5f, 0.0f, 0.0f), 2, 1);
        first->SetPosition(VECTOR3(1.5f, 0.0f, 0.0f), 2, 2);
        first->SetPosition(VECTOR3(2.25f, 0.0f, 0.0f), 3, 0);
        second = performers->AddPerformer(-3.0f, -2.0f, "James");
        second->SetTag("B1");
        second->InsertSubset(2, 1, 4);
        for (int set = 2; set <= 3; ++set)
            second->SetPosition(VECTOR3(-3.0f, -2.0f, 0.0f), set, 0);
        second->SetPosition(VECTOR3(-3.0f, -2.0f, 0.0f), 2, 1);
        sets->SetCurrentSetAndCount(1, 0);
    }
};

// Sets the settings of the dot sheets that most tests expect: every column, long names.
inline void UseAllDotSheetColumns()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->SetDotSheetRehearsalMark(true);
    settings->SetDotSheetMeasures(true);
    settings->SetDotSheetCountsOut(true);
    settings->SetDotSheetStepSize(true);
    settings->SetDefaultTerminology();
}

// A range of rows from (firstSet, firstSubset) to (lastSet, lastSubset), counts 0.
inline TimeRange RowRange(int firstSet, int firstSubset, int lastSet, int lastSubset)
{
    TimeRange range;
    range.SetStart(SetSubsetCount(firstSet, 0, firstSubset));
    range.SetEnd(SetSubsetCount(lastSet, 0, lastSubset));
    return range;
}

// What a command line tool (poppler's pdfinfo, pdftotext) prints.
inline wxString RunTool(const wxString& command)
{
    wxArrayString output;
    wxArrayString errors;
    wxExecute(command, output, errors, wxEXEC_SYNC);
    return wxJoin(output, '\n');
}

// The page count pdfinfo reads from the file; -1 when it reads none.
inline int PdfPages(const wxString& path)
{
    const wxString info = RunTool("pdfinfo \"" + path + "\"");
    const int at = info.Find("Pages:");
    long pages = -1;
    if (at != wxNOT_FOUND)
        info.Mid(at + 6).BeforeFirst('\n').Strip(wxString::both).ToLong(&pages);
    return static_cast<int>(pages);
}

// The text of the file as pdftotext lays it out.
inline wxString PdfText(const wxString& path)
{
    return RunTool("pdftotext -layout \"" + path + "\" -");
}

}  // namespace qvt::test
