// The host's chats as they show rich-media messages and tell of the messages written.
#include <gtest/gtest.h>

#include <vector>

#include "HostFixture.h"
#include "RichMediaChat.h"
#include "TestObjects.h"
#include "hearth/DataUtil.h"
#include "tiller/ChatMsg.h"
#include "tiller/ChatState.h"
#include "tiller/MsgRouteSim.h"
#include "tiller/MsgElems.h"
#include "tiller/RichFrameExt.h"
#include "tiller/MsgItemEventExt.h"
#include "tiller/sim.h"

namespace {

using namespace hosttest;

FOLIO_DEFINE_GUID(CLSID_SomeElem, "{3C1F0B2A-7D4E-4A61-9B85-0E2D6F7A8B91}");

class CRichFrameRecorder : public com::CComObjectRootEx, public IYKRichFrameExt {
public:
    FOLIO_COM_MAP(CRichFrameRecorder, IYKRichFrameExt)
    struct Call {
        GUID clsid;
        CJMComPtr<IUnknown> spCustom, spInfo;
        IZKElement* pOwner;
    };
    std::vector<Call> calls;
    HRESULT STDMETHODCALLTYPE OnCreateElem(GUID clsidElem, IJMData* pCreateData, IZKElement* pOwner) override {
        Call call{clsidElem, {}, {}, pOwner};
        pCreateData->GetPtr("pCustomData", &call.spCustom);
        pCreateData->GetPtr("pInfoData", &call.spInfo);
        calls.push_back(std::move(call));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnElemNotify(GUID, IJMData*) override { return S_OK; }
};

class CWrittenRecorder : public com::CComObjectRootEx, public IAppMoreMsgItemEventExt {
public:
    FOLIO_COM_MAP(CWrittenRecorder, IAppMoreMsgItemEventExt)
    HRESULT STDMETHODCALLTYPE onAfterWriteMsg(DWORD, DWORD dwUin, int nChatType) override {
        calls.emplace_back(dwUin, nChatType);
        return S_OK;
    }
    std::vector<std::pair<DWORD, int>> calls;
};

class RichMediaChatTest : public folio::testkit::HostFixture {
protected:
    RichMediaChatTest() { UseClassObjectSource(m_table.Source()); }
    ~RichMediaChatTest() override {
        tiller::sim::Reset();
        Core().Shutdown();
    }

    // A pack of a text and a custom element of `clsid` with its two bags.
    static CJMComPtr<IJMMsgPack> Pack(REFGUID clsid, CJMComPtr<IJMData>& spData, CJMComPtr<IJMData>& spExtra) {
        CJMComPtr<IJMMsgPack> spPack;
        Util::Msg::CreateMsgPack(&spPack);
        CJMComPtr<IJMMsgTextElem> spText;
        spPack->AddNewElem(kMsgElemText, com::IidOf<IJMMsgTextElem>(), spText.ppv());
        CJMComPtr<IJMMsgCustomElem> spCustom;
        spPack->AddNewElem(kMsgElemCustom, com::IidOf<IJMMsgCustomElem>(), spCustom.ppv());
        spData = Util::Data::NewData();
        spExtra = Util::Data::NewData();
        spCustom->Init(clsid, L"Folio", spExtra);
        spCustom->SetData(spData);
        return spPack;
    }

    TestClassTable m_table;
};

TEST_F(RichMediaChatTest, EveryWrittenMessageIsToldToTheWrittenMessageListeners) {
    host::CRichMediaChat chat(Core(), &Timeline());
    CJMComPtr<com::CComObjectNoLock<CWrittenRecorder>> spRecorder;
    ASSERT_EQ(com::MakeObject(spRecorder), S_OK);
    Core().RegisterExtension(com::IidOf<IAppMoreMsgItemEventExt>(), GUID_NULL, nullptr, spRecorder->GetUnknown());
    CJMComPtr<IJMData> spData, spExtra;
    CJMComPtr<IJMMsgPack> spPack = Pack(CLSID_SomeElem, spData, spExtra);
    EXPECT_FALSE(Util::ChatSession::WriteMsgInChatSession(30001, 1, spPack, 23, nullptr, 1));
    EXPECT_TRUE(spRecorder->calls.empty()) << "a message not written is told to nobody";
    ASSERT_TRUE(tiller::sim::SetChatOpen(30001, 1, true));
    ASSERT_TRUE(Util::ChatSession::WriteMsgInChatSession(30001, 1, spPack, 23, nullptr, 1));
    EXPECT_EQ(spRecorder->calls, (std::vector<std::pair<DWORD, int>>{{30001, 1}}));
    Core().UnregisterExtension(com::IidOf<IAppMoreMsgItemEventExt>(), spRecorder->GetUnknown());
}

TEST_F(RichMediaChatTest, AnOpenChatAsksTheRichFrameListenersForItsCustomElements) {
    host::CRichMediaChat chat(Core(), &Timeline());
    CJMComPtr<com::CComObjectNoLock<CRichFrameRecorder>> spRecorder;
    ASSERT_EQ(com::MakeObject(spRecorder), S_OK);
    Core().RegisterExtension(com::IidOf<IYKRichFrameExt>(), GUID_NULL, nullptr, spRecorder->GetUnknown());

    CJMComPtr<IJMData> spData, spExtra;
    CJMComPtr<IJMMsgPack> spPack = Pack(CLSID_SomeElem, spData, spExtra);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetPtr("iMsgPack", spPack.p());
    EXPECT_FALSE(Util::ChatSession::WriteMsgInChatSession(30001, 1, spPack, 23, nullptr, 1));
    EXPECT_FALSE(Util::ChatSession::WriteMsgInChatSession(30001, 1, spBag));
    EXPECT_TRUE(spRecorder->calls.empty()) << "a closed chat takes no message";

    ASSERT_TRUE(tiller::sim::SetChatOpen(30001, 1, true));
    ASSERT_TRUE(Util::ChatSession::WriteMsgInChatSession(30001, 1, spPack, 23, nullptr, 1));
    ASSERT_TRUE(Util::ChatSession::WriteMsgInChatSession(30001, 1, spBag));
    ASSERT_EQ(spRecorder->calls.size(), 2u) << "one call for the one custom element of each message";
    for (const auto& call : spRecorder->calls) {
        EXPECT_EQ(call.clsid, CLSID_SomeElem);
        EXPECT_EQ(call.spCustom.p(), static_cast<IUnknown*>(spData.p()));
        EXPECT_EQ(call.spInfo.p(), static_cast<IUnknown*>(spExtra.p()));
        EXPECT_EQ(call.pOwner, static_cast<IZKElement*>(tiller::sim::ChatViewFrame(30001, 1).p()));
    }
    const auto written = tiller::sim::WrittenMsgs();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_FALSE(written[0].bFromBag);
    EXPECT_TRUE(written[1].bFromBag);
    EXPECT_EQ(written[1].spPack.p(), spPack.p());
    EXPECT_FALSE(Util::ChatSession::WriteMsgInChatSession(30001, 1, Util::Data::NewData())) << "a bag without a pack";
}

}  // namespace
