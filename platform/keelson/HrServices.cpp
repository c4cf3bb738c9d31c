/*
 * Notices and trace points handed to two service objects are copied into two process-wide lists
 * that share one mutex. The service methods only pick the operation name and forward to
 * RecordNotice or RecordTrace, which copy the texts before they take the lock. Nothing in a record
 * points back into the caller's strings, so records can be read long after the call. Readers
 * receive copies of the lists, and one call clears both.
 */
#include "keelson/HrServices.h"

#include <mutex>

#include "com/ComObject.h"
#include "keelson/HrServicesSim.h"

namespace {

struct HrWorld {
    std::mutex lock;
    std::vector<keelson::sim::HrNotice> notices;
    std::vector<keelson::sim::SessionTrace> traces;
};

HrWorld& World() {
    static auto* world = new HrWorld;  // never destroyed: read until the process ends
    return *world;
}

// A std::wstring must not be built from a null pointer, so null becomes an empty text and its bit
// is set in the mask. The mask keeps null apart from a text that was really empty.
std::wstring Text(const wchar_t* psz, DWORD bit, DWORD& nullTexts) {
    if (psz == nullptr) {
        nullTexts |= bit;
        return {};
    }
    return psz;
}

HRESULT RecordNotice(LPCWSTR pszOperation, const tagHrNoticeInfo* pInfo) {
    // A null record is refused before anything is stored, so the list holds only notices that had
    // a record.
    if (pInfo == nullptr) return E_POINTER;
    keelson::sim::HrNotice notice;
    notice.operation = pszOperation;
    notice.dwKind = pInfo->dwKind;
    notice.dwSubKind = pInfo->dwSubKind;
    notice.dwDiscUin = pInfo->dwDiscUin;
    notice.dwSenderUin = pInfo->dwSenderUin;
    // Each text has its own power of two in field order, and the calls add to the same mask: a
    // null privacy statement and a null sender header give 2 | 16 = 18.
    notice.nameCard = Text(pInfo->pszNameCard, 1, notice.nullTexts);
    notice.privacyStatement = Text(pInfo->pszPrivacyStatement, 2, notice.nullTexts);
    notice.senderName = Text(pInfo->pszSenderName, 4, notice.nullTexts);
    notice.senderName2 = Text(pInfo->pszSenderName2, 8, notice.nullTexts);
    notice.senderHeader = Text(pInfo->pszSenderHeader, 16, notice.nullTexts);
    notice.dwReserved = pInfo->dwReserved;
    notice.wVersion = pInfo->wVersion;
    std::lock_guard<std::mutex> guard(World().lock);
    World().notices.push_back(std::move(notice));
    return S_OK;
}

// The text and its null flag are filled in here, so the empty text and false that the callers pass
// are only placeholders. A non-null empty string leaves bNullText false.
void RecordTrace(keelson::sim::SessionTrace trace, LPCWSTR pszText) {
    trace.bNullText = pszText == nullptr;
    if (pszText != nullptr) trace.text = pszText;
    std::lock_guard<std::mutex> guard(World().lock);
    World().traces.push_back(std::move(trace));
}

class CHrNoticeService : public com::CComObjectRootEx, public IHrNoticeService {
public:
    FOLIO_COM_MAP(CHrNoticeService, IHrNoticeService)
    HRESULT STDMETHODCALLTYPE Reserved1() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE WriteInterviewerNotice(const tagHrNoticeInfo* pInfo) override {
        return RecordNotice(L"interviewer", pInfo);
    }
    HRESULT STDMETHODCALLTYPE WriteNotice(const tagHrNoticeInfo* pInfo) override { return RecordNotice(L"notice", pInfo); }
};

class CSessionTraceService : public com::CComObjectRootEx, public ISessionTraceService {
public:
    FOLIO_COM_MAP(CSessionTraceService, ISessionTraceService)
    HRESULT STDMETHODCALLTYPE Reserved1() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved2() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Trace(DWORD dwKind, DWORD dwValue, DWORD dwFlag, LPCWSTR pszText) override {
        RecordTrace({L"trace", dwKind, dwValue, dwFlag, {}, false}, pszText);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE TraceEnd(DWORD dwValue, LPCWSTR pszText) override {
        // The end of a trace has no kind or flag; both are recorded as 0 so that the number still
        // lands in dwValue.
        RecordTrace({L"end", 0, dwValue, 0, {}, false}, pszText);
        return S_OK;
    }
};

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewHrNoticeService() { return com::NewUnknownNoLock<CHrNoticeService>(); }
CJMComPtr<IUnknown> NewSessionTraceService() { return com::NewUnknownNoLock<CSessionTraceService>(); }

std::vector<HrNotice> HrNotices() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().notices;
}

std::vector<SessionTrace> SessionTraces() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().traces;
}

void ClearHrRecords() {
    // Both lists are emptied under one hold of the lock, so no record can slip in between the two
    // clears.
    std::lock_guard<std::mutex> guard(World().lock);
    World().notices.clear();
    World().traces.clear();
}

}  // namespace keelson::sim
