#include "signalling/ConfEntryGroupDataReportMgr.h"

#include "ConfSessionID.h"
#include "ConfStartType.h"
#include "base/CoreUtil.h"
#include "keelson/ColleagueGroup.h"

namespace {

// A report's id in a colleague group and in any other group.
struct ReportIds {
    LPCWSTR pszColleague;
    LPCWSTR pszOther;
};

// A join by the kind of conference: audio, video, a document share, a screen share.
struct JoinReportIds {
    ReportIds audio;
    ReportIds video;
    ReportIds document;
    ReportIds screen;
};

constexpr DWORD kShareScreen = 1;
constexpr DWORD kShareDocument = 3;

constexpr ReportIds kAppBoxAudio = {L"0X800597D", L"0X800598B"};
constexpr ReportIds kAppBoxVideo = {L"0X800597E", L"0X800598C"};
constexpr ReportIds kAppBoxDocument = {L"0X800597F", L"0X800598D"};
constexpr ReportIds kAppBoxScreen = {L"0X8005980", L"0X800598E"};
constexpr JoinReportIds kRichMediaJoin = {
    {L"0X8005981", L"0X800598F"}, {L"0X8005982", L"0X8005990"},
    {L"0X8005983", L"0X8005991"}, {L"0X8005984", L"0X8005992"},
};
constexpr JoinReportIds kSidebarJoin = {
    {L"0X8005985", L"0X8005993"}, {L"0X8005986", L"0X8005994"},
    {L"0X8005987", L"0X8005995"}, {L"0X8005988", L"0X8005996"},
};
constexpr ReportIds kPluginAppOpen = {L"0X8005989", L"0X8005997"};
constexpr ReportIds kPluginAppNotOpen = {L"0X800598A", L"0X8005998"};

void Send(DWORD dwGroupUin, const ReportIds* pIds) {
    const BOOL bColleague = Util::Group::IsColleagueGroup(dwGroupUin);
    if (pIds == nullptr) return;
    Util::Core::SendReport(bColleague ? pIds->pszColleague : pIds->pszOther);
}

// The ids of a join by its conference kind; null for a kind without a report.
const ReportIds* JoinIds(const JoinReportIds& ids, DWORD dwKind, DWORD dwShareType) {
    switch (dwKind) {
        case ESTART_AUDIO: return &ids.audio;
        case ESTART_VIDEO: return &ids.video;
        case ESTART_SHARE:
            if (dwShareType == kShareDocument) return &ids.document;
            if (dwShareType == kShareScreen) return &ids.screen;
            return nullptr;
        default: return nullptr;
    }
}

}  // namespace

HRESULT STDMETHODCALLTYPE CConfEntryGroupDataReportMgr::ReportAppBoxStart(DWORD dwGroupUin, DWORD eStartType) {
    const ReportIds* pIds = nullptr;
    switch (eStartType) {
        case ESTART_AUDIO: pIds = &kAppBoxAudio; break;
        case ESTART_VIDEO: pIds = &kAppBoxVideo; break;
        case ESTART_DOC_SHARE: pIds = &kAppBoxDocument; break;
        case ESTART_SCREEN_SHARE: pIds = &kAppBoxScreen; break;
        default: break;
    }
    Send(dwGroupUin, pIds);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfEntryGroupDataReportMgr::ReportRichMediaJoin(DWORD dwGroupUin, DWORD dwStartType,
                                                                            DWORD dwShareType) {
    Send(dwGroupUin, JoinIds(kRichMediaJoin, dwStartType, dwShareType));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfEntryGroupDataReportMgr::ReportPluginAppOpen(DWORD dwGroupUin, BOOL bFlag) {
    Send(dwGroupUin, bFlag ? &kPluginAppOpen : &kPluginAppNotOpen);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfEntryGroupDataReportMgr::ReportSidebarJoin(DWORD dwGroupUin, int nChatType,
                                                                          DWORD dwAppType, DWORD dwShareType) {
    if (nChatType != kChatGroup) return S_FALSE;
    Send(dwGroupUin, JoinIds(kSidebarJoin, dwAppType, dwShareType));
    return S_OK;
}
