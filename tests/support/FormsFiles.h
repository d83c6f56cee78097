#pragma once
// Forms files of many lines, named as a drill names them ("Form <i> Set 1 Subset 0"), for the tests and the bench
// of opening large forms files.

#include "forms/FormLine.h"
#include "forms/FormPod.h"

#include <memory>
#include <string>
#include <vector>

namespace qvt::test {

// Writes a forms file of `count` lines in rows of a hundred; false when it was not written.
inline bool WriteLinesFormsFile(const std::string& path, int count)
{
    std::vector<std::shared_ptr<Form>> lines;
    for (int i = 0; i < count; ++i) {
        auto line = std::make_shared<FormLine>();
        line->SetPoint(VECTOR2(float(i % 100), float(i / 100)), 0);
        line->SetPoint(VECTOR2(float(i % 100) + 0.5f, float(i / 100)), 1);
        line->SetComplete(true);
        line->Deselect();
        line->SetName("Form " + std::to_string(i) + " Set 1 Subset 0");
        lines.push_back(line);
    }
    FormPod pod;
    return pod.AddForms(lines) == count && pod.SaveFile(path);
}

}  // namespace qvt::test
