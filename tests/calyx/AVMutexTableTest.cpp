// The process's audio/video mutual exclusion: one holder at a time, refusals that name it, and
// the texts the mutex service gives the keys.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calyx/AVMutex.h"
#include "calyx/AVMutexSim.h"
#include "calyx/AVServices.h"

namespace {

// Submits enter and leave requests and checks the result, the holder afterwards, and the key and
// text that a refusal writes back into the request. The fixture starts from an empty table and
// registers two keys with their texts at the mutex service. A refusal joins the two sides: the
// table knows who holds, and the service knows what that holder is called.
FOLIO_DEFINE_GUID(kKeyA, "{2C8A51E0-6B3D-4F27-9E14-7D0A3B5C9F01}");
FOLIO_DEFINE_GUID(kKeyB, "{2C8A51E0-6B3D-4F27-9E14-7D0A3B5C9F02}");

class AVMutexTableTest : public ::testing::Test {
protected:
    AVMutexTableTest() {
        calyx::sim::ResetMutex();
        m_spService = com::QueryTo<IAVMutexService>(calyx::sim::NewAVMutexService().p());
        m_spService->RegisterMutexKey(kKeyA, L"a conference", 6, 0);
        m_spService->RegisterMutexKey(kKeyB, L"a buddy call", 6, 0);
    }
    ~AVMutexTableTest() override { calyx::sim::ResetMutex(); }

    static tagAvMtxSubmitInfo Request(REFGUID key, DWORD dwOperation) {
        // Zeroed, so the holder's key and text start out empty. The rows without a refusal check
        // that they stay that way.
        tagAvMtxSubmitInfo request{};
        request.guidKey = key;
        request.dwOperation = dwOperation;
        return request;
    }
    // The table has at most one holder, so the first entry is enough. An empty table gives no
    // value, which compares directly with the column of the test's rows.
    static std::optional<GUID> Holder() {
        const auto holders = calyx::sim::MutexHolders();
        if (holders.empty()) return std::nullopt;
        return holders.front().key;
    }

    CJMComPtr<IAVMutexService> m_spService;
};

TEST_F(AVMutexTableTest, OneHolderAtATimeAndARefusalNamesIt) {
    // The rows run in order against one table, so each starts from the holder the previous row
    // left; moving one changes what the next must expect.
    struct Row {
        const char* name;
        GUID key;
        DWORD dwOperation;
        LONG nResult;
        std::optional<GUID> holderAfter;
        const wchar_t* holderText;  // filled in a refusal, else none
    };
    const Row rows[] = {
        {"A enters", kKeyA, AVMTX_OP_ENTER, 0, kKeyA, nullptr},
        {"B is refused, told A", kKeyB, AVMTX_OP_ENTER, 1, kKeyA, L"a conference"},
        {"A again is refused, told itself", kKeyA, AVMTX_OP_ENTER, 1, kKeyA, L"a conference"},
        {"B leaving does not free A", kKeyB, AVMTX_OP_LEAVE, 0, kKeyA, nullptr},
        {"an unknown operation changes nothing", kKeyA, 1, -1, kKeyA, nullptr},
        {"A leaves", kKeyA, AVMTX_OP_LEAVE, 0, std::nullopt, nullptr},
        {"leaving twice is harmless", kKeyA, AVMTX_OP_LEAVE, 0, std::nullopt, nullptr},
        {"B enters", kKeyB, AVMTX_OP_ENTER, 0, kKeyB, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new request for each row keeps the fields filled by a refusal from showing up in the
        // next row.
        tagAvMtxSubmitInfo request = Request(row.key, row.dwOperation);
        EXPECT_EQ(Calyx::Mutex::Submit(&request), row.nResult);
        EXPECT_EQ(Holder(), row.holderAfter);
        if (row.holderText != nullptr) {
            // Both refusals in the table happen while A holds, so the key is fixed here; a row
            // refused because of B would need a column for it.
            EXPECT_EQ(request.guidHolderKey, kKeyA);
            ASSERT_NE(request.pszHolderText, nullptr);
            EXPECT_STREQ(request.pszHolderText, row.holderText);
        } else {
            EXPECT_EQ(request.guidHolderKey, GUID_NULL);
            EXPECT_EQ(request.pszHolderText, nullptr);
        }
    }
    EXPECT_EQ(Calyx::Mutex::Submit(nullptr), -1);
    // All eight rows count as submits, including the refused ones and the unknown operation.
    EXPECT_EQ(calyx::sim::MutexSubmits().size(), std::size(rows)) << "a null request is not one";
}

TEST_F(AVMutexTableTest, ARefusalShowsTheHoldersTextAsItWasLastRenamed) {
    tagAvMtxSubmitInfo enter = Request(kKeyA, AVMTX_OP_ENTER);
    ASSERT_EQ(Calyx::Mutex::Submit(&enter), 0);
    // The rename comes after A has entered, so the text must not be fixed at the time of entering.
    m_spService->RenameMutexKey(kKeyA, L"a discussion video call");

    tagAvMtxSubmitInfo refused = Request(kKeyB, AVMTX_OP_ENTER);
    ASSERT_EQ(Calyx::Mutex::Submit(&refused), 1);
    ASSERT_NE(refused.pszHolderText, nullptr);
    EXPECT_STREQ(refused.pszHolderText, L"a discussion video call");
    // Another key's change leaves the text handed out as it was.
    m_spService->RenameMutexKey(kKeyB, L"a buddy video call");
    EXPECT_STREQ(refused.pszHolderText, L"a discussion video call");
}

TEST_F(AVMutexTableTest, AnotherFeatureMayHoldTheDevicesUnderItsOwnText) {
    // The hold brings its own text, and the refusal must show that one and not the "a buddy call"
    // registered for the same key.
    calyx::sim::HoldMutex(kKeyB, L"a screen recording");
    tagAvMtxSubmitInfo refused = Request(kKeyA, AVMTX_OP_ENTER);
    ASSERT_EQ(Calyx::Mutex::Submit(&refused), 1);
    EXPECT_EQ(refused.guidHolderKey, kKeyB);
    EXPECT_STREQ(refused.pszHolderText, L"a screen recording");
}

}  // namespace
