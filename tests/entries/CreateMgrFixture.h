// What the create-manager tests share: the own account, the host's contact chooser, the chats
// and the records of creations, boxes and reports; readers of the chooser's options.
#pragma once

#include <string>
#include <vector>

#include "HostFixture.h"
#include "ReportRecorder.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/sim.h"
#include "keelson/GroupCreateSim.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "tiller/SelectContact.h"
#include "tiller/SelectContactSim.h"
#include "tiller/sim.h"
#include "vovido/MessageBoxSim.h"
#include "win/sim.h"

namespace folio::test {

constexpr DWORD kSelfUin = 10001;
constexpr DWORD kBuddyUin = 20002;

// Runs before and after each test: the records live in the sims, not in the fixture, so they would
// otherwise carry over into the next test.
inline void ResetCreateWorld() {
    tiller::sim::ResetSelectContact();
    tiller::sim::Reset();
    keelson::sim::ResetCreates();
    keelson::sim::ClearDataReports();
    vovido::sim::ClearMessageBoxes();
    win::sim::ResetWindows();
}

// The constructor empties the sims, then plugs the contact chooser and the report recorder into
// the host's core. A test acts and reads back through LastShow(), Reports() and the bag readers.
class CreateMgrFixture : public testkit::HostFixture {
public:
    CreateMgrFixture() {
        ResetCreateWorld();
        keelson::sim::SetSelfUin(kSelfUin);
        Core().RegisterObjectFactory(CLSID_SelectContactPanel, &tiller::sim::CreateSelectContactPanel);
        com::MakeObject(m_spReports);
        // The fixture keeps its own reference in m_spReports, so Reports() can read the recorder
        // that the core calls.
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_spReports->GetUnknown());
    }
    ~CreateMgrFixture() override {
        // Shutdown comes before the reset, so whatever is recorded while the core goes down is
        // cleared too.
        Core().Shutdown();
        ResetCreateWorld();
    }

    const std::vector<std::wstring>& Reports() const { return m_spReports->reports; }

    // Without a show the result is a default-made record, not an error.
    static tiller::sim::SelectContactShow LastShow() {
        const auto shows = tiller::sim::SelectContactShows();
        return shows.empty() ? tiller::sim::SelectContactShow() : shows.back();
    }
    // A null bag, a failed read and a missing array all give an empty list.
    static std::vector<DWORD> Uins(IJMData* pData, LPCSTR key) {
        std::vector<DWORD> uins;
        CJMComPtr<IJMArray> spArray;
        if (pData == nullptr || FAILED(pData->GetArray(key, &spArray)) || !spArray) return uins;
        DWORD dwCount = 0;
        spArray->GetCount(&dwCount);
        for (DWORD i = 0; i < dwCount; ++i) {
            // Starts at 0 for each index, so no value is carried over from the element before.
            DWORD dwUin = 0;
            spArray->GetDWord(i, &dwUin);
            uins.push_back(dwUin);
        }
        return uins;
    }
    static std::wstring Text(IJMData* pData, LPCSTR key) {
        CJMStringW str;
        return pData != nullptr && Util::Data::GetJMDataStr(pData, key, str) ? std::wstring(str.GetString())
                                                                            : L"<none>";
    }
    // The preset doubles as the out buffer: it comes back when the bag is null or the getter
    // writes nothing.
    static DWORD DWordOf(IJMData* pData, LPCSTR key, DWORD dwPreset = 0xFFFFFFFF) {
        if (pData != nullptr) pData->GetDWord(key, &dwPreset);
        return dwPreset;
    }
    static INT IntOf(IJMData* pData, LPCSTR key, INT nPreset = -99) {
        if (pData != nullptr) pData->GetInt(key, &nPreset);
        return nPreset;
    }
    // The preset 7 is neither TRUE nor FALSE, so a flag that was not written stands out.
    static BOOL BoolOf(IJMData* pData, LPCSTR key, BOOL bPreset = 7) {
        if (pData != nullptr) pData->GetBool(key, &bPreset);
        return bPreset;
    }

private:
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> m_spReports;
};

}  // namespace folio::test
