#include "signalling/CsReportCommon.h"

#include <initializer_list>

#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/RealTimeReport.h"
#include "keelson/Version.h"

namespace CsReport {

namespace {

// The slot of the first bound the value does not pass; one past the last bound when it passes all.
UINT SlotOf(DWORD value, std::initializer_list<DWORD> bounds) {
    UINT slot = 0;
    for (const DWORD bound : bounds) {
        if (value <= bound) return slot;
        ++slot;
    }
    return slot;
}

}  // namespace

UINT RoomSendKbpsIndex(DWORD kbps) {
    if (kbps == 0xFFFFFFFF) return 7;
    return SlotOf(kbps, {0, 100, 150, 250, 500, 1000});
}

UINT VideoRecvKbpsIndex(DWORD kbps) { return SlotOf(kbps, {0, 100, 150, 250, 500, 1000, 1500}); }
UINT RoomRecvKbpsIndex(DWORD kbps) { return SlotOf(kbps, {30, 50, 80, 100, 120, 150, 200}); }
UINT RoomLossRateIndex(DWORD lossRate) { return SlotOf(lossRate, {0, 200, 500, 1000, 1500, 2000, 3000}); }
UINT RoomLossModelIndex(DWORD lossModel) { return SlotOf(lossModel, {100, 200, 300, 500, 700, 1000, 2000}); }
UINT RoomRTTIndex(DWORD rtt) { return SlotOf(rtt, {50, 100, 150, 300, 500, 1000, 1500}); }

UINT AudioKbpsIndex(DWORD kbps, int flag) {
    if (flag != 0) return 7;
    return SlotOf(kbps, {0, 10, 30, 50, 100, 150});
}

UINT QualityIndex(DWORD quality) { return SlotOf(quality, {0, 10, 20, 30, 40}); }
UINT QualityLowIndex(DWORD value) { return value < 7 ? value : 7; }
UINT ViewFpsIndex(DWORD fps) { return SlotOf(fps, {0, 10, 30, 50, 70, 100, 150}); }
UINT ViewResolutionIndex(DWORD resolution) { return SlotOf(resolution, {160, 192, 320, 480, 640, 960, 1280}); }

UINT ViewCntIndex(int bHasBigView, int bHasSmallView) {
    return (bHasBigView != 0 ? 2u : 0u) + (bHasSmallView != 0 ? 1u : 0u);
}

UINT CPULoadIndex(DWORD load) { return SlotOf(load, {1000, 2000, 3000, 4000, 5000, 7000, 9000}); }
UINT RoomMemCntIndex(DWORD count) { return SlotOf(count, {5, 10, 30, 50, 100, 500, 1000}); }
UINT RoomAudioMemCntIndex(DWORD count) { return SlotOf(count, {1, 3, 5, 10, 20, 30, 50, 100, 500}); }
UINT MainThreadBusyTimeIndex(DWORD ms) { return SlotOf(ms, {300, 500, 1000, 1500, 2000, 5000, 10000}); }

void TranslateRangeCntToPercent(const DWORD* pCounts, BYTE* pShares, UINT uSlots, DWORD dwScale) {
    if (pCounts == nullptr || pShares == nullptr) return;
    DWORD dwSum = 0;
    for (UINT i = 0; i < uSlots; ++i) dwSum += pCounts[i];
    for (UINT i = 0; i < uSlots; ++i)
        pShares[i] = dwSum == 0 ? 0 : static_cast<BYTE>(static_cast<DWORD>(pCounts[i] * dwScale) / dwSum);
}

CJMStringW SharesText(const BYTE* pShares, UINT uSlots) {
    CJMStringW text;
    for (UINT i = 0; i < uSlots; ++i) text.AppendFormat(i == 0 ? L"%u" : L",%u", static_cast<DWORD>(pShares[i]));
    return text;
}

void WriteNumber(IJMData* pData, const char* key, INT nType, ULONGLONG value, bool bKeep) {
    if (pData == nullptr || key == nullptr) return;
    if (bKeep && Util::Data::HasField(pData, key)) return;
    switch (nType) {
        case JM_DATA_TYPE_BYTE: pData->SetByte(key, static_cast<BYTE>(value)); break;
        case JM_DATA_TYPE_WORD: pData->SetWord(key, static_cast<WORD>(value)); break;
        case JM_DATA_TYPE_DWORD: pData->SetDWord(key, static_cast<DWORD>(value)); break;
        case JM_DATA_TYPE_UINT64: pData->SetUInt64(key, value); break;
        default: break;
    }
}

void WriteString(IJMData* pData, const char* key, const wchar_t* text, bool bKeep) {
    if (pData == nullptr || key == nullptr) return;
    if (bKeep && Util::Data::HasField(pData, key)) return;
    pData->SetString(key, text);
}

CJMComPtr<IJMData> NewRecord() {
    CJMComPtr<IJMData> spData;
    if (!Util::Data::CreateJMData(&spData)) return {};
    return spData;
}

ULONGLONG SelfUin() { return static_cast<ULONGLONG>(Util::Contact::GetSelfUin()); }

CJMBSTR PubNoText() { return CJMBSTR(Util::String::UInt32ToStr(Version::GetPubNo()).GetString()); }

CCsReportCodec::~CCsReportCodec() = default;

HRESULT STDMETHODCALLTYPE CCsReportCodec::QueryInterface(REFIID riid, void** ppv) {
    if (ppv != nullptr && riid == com::IidOf<IDRStrCodec>()) {
        AddRef();
        *ppv = static_cast<IDRStrCodec*>(this);
        return S_OK;
    }
    return CCmdCodecBase::QueryInterface(riid, ppv);
}

ULONG STDMETHODCALLTYPE CCsReportCodec::AddRef() { return CCmdCodecBase::AddRef(); }
ULONG STDMETHODCALLTYPE CCsReportCodec::Release() { return CCmdCodecBase::Release(); }

bool TakeStarted(BOOL& bStarted, LPCWSTR pszTag) {
    if (!bStarted) {
        FOLIO_AVLOG(2, pszTag, L"DoReport, no record started");
        return false;
    }
    bStarted = FALSE;
    return true;
}

namespace {

HRESULT HandToService(DWORD dwReportId, IJMData* pData, ICmdCodec* pCodec) {
    if (pData == nullptr || pCodec == nullptr) return E_OUTOFMEMORY;  // none could be made
    CJMComPtr<ICsRealTimeReportService> spService;
    if (!Util::Core::GetService(com::IidOf<ICsRealTimeReportService>(), spService.ppv()) || !spService)
        return E_NOINTERFACE;
    return spService->CsRealTimeReportData(dwReportId, pData, pCodec);
}

}  // namespace

HRESULT SendRecord(LPCWSTR pszTag, DWORD dwReportId, IJMData* pData, ICmdCodec* pCodec) {
    const HRESULT hr = HandToService(dwReportId, pData, pCodec);
    if (FAILED(hr))
        FOLIO_AVLOG(3, pszTag, L"DoReport, CsRealTimeReportData(%lu) failed, hr[0x%08X]", dwReportId,
                    static_cast<DWORD>(hr));
    else
        FOLIO_AVLOG(2, pszTag, L"DoReport, CsRealTimeReportData(%lu) sent, hr[0x%08X]", dwReportId,
                    static_cast<DWORD>(hr));
    return hr;
}

}  // namespace CsReport
