// The host's close question of a chat window: each listener answers for itself, and one no
// keeps the window open whatever the others say.
#include <gtest/gtest.h>

#include <vector>

#include "HostFixture.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "vovido/ChatFrameExt.h"
#include "vovido/ChatFrameSim.h"

namespace {

// Answers the close question with its answer, or leaves the preset; records the preset seen.
class CCloseListener : public com::CComObjectRootEx, public IYKChatFrameExt {
public:
    FOLIO_COM_MAP(CCloseListener, IYKChatFrameExt)
    bool bAnswers = true;
    BOOL bAnswer = TRUE;
    std::vector<BOOL> presets;
    HRESULT STDMETHODCALLTYPE OnEvent(DWORD, INT, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnComfirmCanCloseCF(DWORD, IJMData*, BOOL, BOOL* pbCanClose) override {
        presets.push_back(*pbCanClose);
        if (bAnswers) *pbCanClose = bAnswer;
        return S_OK;
    }
};

class ChatFrameCloseTest : public folio::testkit::HostFixture {
protected:
    CJMComPtr<com::CComObjectNoLock<CCloseListener>> Listener(bool bAnswers, BOOL bAnswer) {
        CJMComPtr<com::CComObjectNoLock<CCloseListener>> sp;
        com::MakeObject(sp);
        sp->bAnswers = bAnswers;
        sp->bAnswer = bAnswer;
        Core().RegisterExtension(com::IidOf<IYKChatFrameExt>(), GUID_NULL, nullptr, sp->GetUnknown());
        return sp;
    }
    ~ChatFrameCloseTest() override { Core().Shutdown(); }
};

TEST_F(ChatFrameCloseTest, OneNoKeepsTheWindowAndEachListenerSeesTheHostsPreset) {
    struct Case {
        const char* name;
        std::vector<std::pair<bool, BOOL>> listeners;  // (answers, answer)
        BOOL bExpected;
    };
    const Case cases[] = {
        {"no then yes", {{true, FALSE}, {true, TRUE}}, FALSE},
        {"yes then no", {{true, TRUE}, {true, FALSE}}, FALSE},
        {"yes and silent", {{true, TRUE}, {false, FALSE}}, TRUE},
        {"all silent", {{false, FALSE}, {false, FALSE}}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CJMComPtr<com::CComObjectNoLock<CCloseListener>>> listeners;
        for (const auto& [bAnswers, bAnswer] : c.listeners) listeners.push_back(Listener(bAnswers, bAnswer));
        BOOL bCanClose = 7;  // the host's preset
        EXPECT_EQ(vovido::sim::AskChatFrameCanClose(CoreInterface(), 30001, Util::Data::NewData(), FALSE, &bCanClose),
                  listeners.size());
        EXPECT_EQ(bCanClose, c.bExpected);
        for (const auto& sp : listeners) {
            EXPECT_EQ(sp->presets, (std::vector<BOOL>{7})) << "its own answer, preset by the host";
            Core().UnregisterExtension(com::IidOf<IYKChatFrameExt>(), sp->GetUnknown());
        }
    }
}

}  // namespace
