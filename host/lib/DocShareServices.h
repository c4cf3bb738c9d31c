// The host's side of document sharing by page files: the storage services (a scan with the
// file's real MD5 and SHA-1 texts, an upload into the host's file store), the group
// file-transfer service (answers pointing at the loopback web service, which serves the
// stored page files by range), and the abilities a scenario drives with their sinks, whose
// reports go to the timeline ("doc share"). The user's and the machine's temporary folders
// ("UserSysWinTemp", "GlobalSysTemp") are the run's own while the services live.
//
// Steps: "presentation" {"file", "slides", "runFolder"} puts a presentation the program opens
// into the host's temporary folder (with "runFolder", the run's folder that "choose file" picks
// from); "ability invoke" {"ability", "newInstance", "id", "strSrc",
// "dwPageNum", "nOutputWidth", "nOutputHeight", "fromUpload", "expect"} calls Invoke on the named ability ("fromUpload" fills
// the file id, MD5 and size of the last upload for request 6); "file transfer" {"refuse",
// "failDownloads", "stallRequest", "releaseStalls"} scripts the transfer service and the stored
// files' answers;
// "expect page pixels" {"ability", "page"} compares the last picture the ability's sink got for
// the page with that page of the uploaded file, decoded by the host.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Unknown.h"

namespace host {

class CHostCore;
class CTimeline;
class CWebService;
class CStepKinds;

class CDocShareServices {
public:
    // Registers the storage service and offers the transfer service; the stored files are
    // served by `web`. Both are kept by the caller for as long as this lives.
    CDocShareServices(CHostCore& core, CWebService& web, CTimeline& timeline);
    ~CDocShareServices();
    CDocShareServices(const CDocShareServices&) = delete;
    CDocShareServices& operator=(const CDocShareServices&) = delete;

    // The one that lives, or null.
    static CDocShareServices* Current();
    // Before the core shuts down: the abilities and the services go.
    void Stop();
    // The last picture the named ability's sink got for the page, as 0xAARRGGBB pixels, rows
    // top down; false when none came or it cannot be read.
    bool PagePicture(const std::string& ability, int page, LONG* pWidth, LONG* pHeight,
                     std::vector<DWORD>* pPixels);

    struct Impl;
    Impl& Inner() { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

void AddDocShareSteps(CStepKinds& kinds);

}  // namespace host
