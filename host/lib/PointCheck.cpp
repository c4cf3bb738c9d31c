/*
 * Cross-checks the extension points that running components answer against those the host asks
 * for. Candidate GUIDs can be collected from source files; the check queries the components with
 * them and sorts each answer into accepted or problem. It then goes over the table of points
 * without an occasion to find entries that no longer hold. What the core reports as raised at the
 * time of the call decides the outcome.
 */
#include "PointCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "HostCore.h"
#include "hearth/JMCore.h"

namespace host {

const std::vector<UnraisedPoint>& PointsWithoutOccasion() {
    // The discussion entry answers three top-toolbar ids with one adapter; this host's
    // discussion chat window has one top toolbar, raised at {8C2B6918-...}.
    static const std::vector<UnraisedPoint> points = {
        {com::GuidFromText("{62827D71-6161-4C2A-8DD2-BFF8898290AB}"), "the second discussion top toolbar",
         "this host's discussion chat window has only the first top toolbar"},
        {com::GuidFromText("{B1128658-3171-42D7-A829-544280346C1B}"), "the third discussion top toolbar",
         "this host's discussion chat window has only the first top toolbar"},
    };
    return points;
}

std::vector<GUID> GuidsInSources(const std::vector<std::string>& folders) {
    // Static, so the pattern is compiled once. The braces are part of it: a GUID written without
    // them is not found.
    static const std::regex guid(
        R"(\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\})");
    std::vector<GUID> out;
    std::vector<std::filesystem::path> files;
    for (const std::string& folder : folders) {
        std::error_code ec;
        // A missing folder or a failed step sets `ec` and ends the walk of that folder only; files
        // found before still count.
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const auto ext = it->path().extension();
            if (it->is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(it->path());
        }
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        for (auto m = std::sregex_iterator(body.begin(), body.end(), guid); m != std::sregex_iterator(); ++m) {
            GUID g{};
            if (!com::ParseGuid(m->str(), g)) continue;
            // Comparing parsed values instead of text makes upper-case and lower-case spellings of
            // a GUID one entry.
            if (std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
        }
    }
    return out;
}

PointCheck CheckAnsweredPoints(CHostCore& core, const std::vector<GUID>& candidates,
                               const std::vector<UnraisedPoint>& without) {
    PointCheck check;
    const std::vector<IID>& raised = core.RaisedPoints();
    const std::vector<IID> avPoints = core.AVPoints();
    auto isRaised = [&raised](REFGUID g) { return std::find(raised.begin(), raised.end(), g) != raised.end(); };
    auto isAV = [&avPoints](REFGUID g) { return std::find(avPoints.begin(), avPoints.end(), g) != avPoints.end(); };
    auto listing = [&without](REFGUID g) {
        return std::find_if(without.begin(), without.end(), [&g](const UnraisedPoint& p) { return p.point == g; });
    };
    std::vector<GUID> answeredPoints;
    for (const auto& [label, object] : core.RunningComponents()) {
        CJMComPtr<IJMExtensionProvider> provider = com::QueryTo<IJMExtensionProvider>(object.p());
        if (!provider) continue;
        for (const GUID& point : candidates) {
            CJMComPtr<IUnknown> listener;
            // Only S_OK with a listener counts as an answer; S_FALSE or a null pointer does not.
            if (provider->GetExtension(point, GUID_NULL, nullptr, &listener) != S_OK || !listener) continue;
            answeredPoints.push_back(point);
            const std::string what = label + " answers " + core.Describe(point);
            // The order of these cases matters: a point both raised and listed is accepted here as
            // raised, and the loop below reports its listing.
            if (isRaised(point)) {
                check.answered.push_back(what + ": raised");
            } else if (isAV(point)) {
                check.answered.push_back(what + ": asked at the audio/video level");
            } else if (auto it = listing(point); it != without.end()) {
                check.answered.push_back(what + ": no occasion (" + it->reason + ")");
            } else {
                check.problems.push_back(what + ", which the host neither raises nor lists as one it has no occasion for");
            }
        }
    }
    // A listing goes stale when the host starts asking for the point or when no component answers
    // it. The second case also arises when the point is not among `candidates`, as it was then not
    // queried.
    for (const UnraisedPoint& p : without) {
        if (isRaised(p.point) || isAV(p.point))
            check.problems.push_back(std::string(p.name) + " is listed as having no occasion but the host asks for it");
        else if (std::find(answeredPoints.begin(), answeredPoints.end(), p.point) == answeredPoints.end())
            check.problems.push_back(std::string(p.name) + " is listed as having no occasion but no component answers it");
    }
    return check;
}

}  // namespace host
