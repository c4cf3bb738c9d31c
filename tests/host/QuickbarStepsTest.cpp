// The host's services of the chat quick bar and the steps that work them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "QuickbarSteps.h"
#include "ScenarioSteps.h"
#include "StepKit.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "vovido/FileDialog.h"
#include "vovido/FileDialogSim.h"
#include "zk/ChatQuickbar.h"
#include "zk/HostObjects.h"

namespace {

class CCallback : public com::CComObjectRootEx, public IJMCallback {
public:
    FOLIO_COM_MAP(CCallback, IJMCallback)
    HRESULT STDMETHODCALLTYPE OnCallback(LONG nResult, IJMData* pReply) override {
        results.push_back(nResult);
        replies.emplace_back(pReply);
        return S_OK;
    }
    std::vector<LONG> results;
    std::vector<CJMComPtr<IJMData>> replies;
};

std::wstring Text(IJMData* pData, LPCSTR key) {
    CJMBSTR bs;
    if (pData == nullptr || FAILED(pData->GetString(key, &bs)) || bs.m_str == nullptr) return L"<none>";
    return bs.m_str;
}

class QuickbarStepsTest : public folio::testkit::HostFixture {
protected:
    QuickbarStepsTest() {
        host::OfferQuickbarServices(Core());
        vovido::sim::ClearFileDialogs();
    }
    ~QuickbarStepsTest() override { vovido::sim::ClearFileDialogs(); }

    host::StepResult Run(const std::string& json) {
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, context);
    }
    std::string Error(const std::string& json) { return folio::testkit::StepError(m_kinds, json); }
    std::vector<std::string> Told() {
        std::vector<std::string> out;
        for (const auto& line : Timeline().Lines())
            if (line.category == "quick bar") out.push_back(line.text);
        return out;
    }
    template <class I>
    CJMComPtr<I> Service() {
        CJMComPtr<I> sp;
        Core().GetService(com::IidOf<I>(), sp.ppv());
        return sp;
    }
    // Opens the panel (bShow) or closes it, with the callback.
    void ShowPanel(BOOL bShow, IJMCallback* pCallback) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nLeft", 7);
        spBag->SetInt("nTop", 0);
        spBag->SetInt("nRight", 31);
        spBag->SetInt("nBottom", 24);
        spBag->SetBool("bShowCustomFace", TRUE);
        spBag->SetBool("bShowEnableShortCutMenu", FALSE);
        spBag->SetBool("bShow", bShow);
        ASSERT_EQ(Service<IYKFacePanelService>()->ShowFacePanel(nullptr, spBag, pCallback), S_OK);
    }

    host::CStepKinds m_kinds;
};

TEST_F(QuickbarStepsTest, BadFieldsAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"kind": "picture file", "path": "a.gif", "format": "bmp", "bytes": 10})", "format"},
        {R"({"kind": "picture file", "path": "", "format": "gif", "bytes": 10})", "path: must not be empty"},
        {R"({"kind": "picture file", "path": "a.gif", "format": "gif"})", "bytes"},
        {R"({"kind": "picture file", "path": "a.gif", "format": "gif", "bytes": 1, "width": 70000})", "width"},
        {R"({"kind": "choose file"})", "path"},
        {R"({"kind": "face chosen", "file": "a.gif"})", "type"},
        {R"({"kind": "face chosen", "closed": true, "type": 2})", "no face"},
        {R"({"kind": "capture"})", "fail"},
        {R"({"kind": "expect chat input edit", "inserted": -1})", "inserted"},
        {R"({"kind": "expect chat input edit", "colour": 1})", "colour"},
    };
    for (const auto& [json, fragment] : cases) {
        SCOPED_TRACE(json);
        EXPECT_NE(Error(json).find(fragment), std::string::npos) << Error(json);
    }
}

TEST_F(QuickbarStepsTest, PictureFilesReadAsWhatTheyWereWrittenAs) {
    const struct {
        const char* format;
        DWORD dwFormat, dwWidth, dwHeight;
        unsigned long long bytes;
    } cases[] = {
        {"gif", kImageFormatGif, 320, 240, 4194304},
        {"jpeg", kImageFormatJpeg, 800, 600, 4194304},
        {"png", kImageFormatPng, 1920, 1080, 6291457},
        {"none", kImageFormatUnknown, 0, 0, 100},
        {"jpeg", kImageFormatJpeg, 65535, 1, 18},  // the header alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string path = std::string("pictures/") + c.format + std::to_string(c.dwWidth);
        const host::StepResult r =
            Run(std::string(R"({"kind": "picture file", "path": ")") + path + R"(", "format": ")" + c.format +
                R"(", "width": )" + std::to_string(c.dwWidth) + R"(, "height": )" + std::to_string(c.dwHeight) +
                R"(, "bytes": )" + std::to_string(c.bytes) + "}");
        ASSERT_TRUE(r.passed) << r.message;
        const std::filesystem::path native(r.message);
        EXPECT_TRUE(native.is_absolute());
        EXPECT_NE(r.message.find(path), std::string::npos) << "a relative path lies in the run's folder";
        EXPECT_EQ(std::filesystem::file_size(native), c.bytes);
        DWORD dwFormat = 99, dwWidth = 99, dwHeight = 99;
        EXPECT_TRUE(ReadImageFileInfo(native.wstring().c_str(), &dwFormat, &dwWidth, &dwHeight));
        EXPECT_EQ(dwFormat, c.dwFormat);
        EXPECT_EQ(dwWidth, c.dwWidth);
        EXPECT_EQ(dwHeight, c.dwHeight);
    }
}

TEST_F(QuickbarStepsTest, ChooseFileAnswersTheNextDialog) {
    ASSERT_TRUE(Run(R"({"kind": "choose file", "path": "/pictures/a.jpg"})").passed);
    ASSERT_TRUE(Run(R"({"kind": "choose file", "path": ""})").passed);
    ASSERT_TRUE(Run(R"({"kind": "choose file", "path": "b.jpg"})").passed);
    std::vector<std::wstring> chosen;
    for (int i = 0; i < 4; ++i) {
        CJMFileDialog dialog(TRUE, nullptr, L"", nullptr, 0, L"", nullptr, 1, nullptr);
        chosen.push_back(dialog.DoModal() == 1 ? dialog.GetPathName().str() : L"<cancelled>");
    }
    ASSERT_EQ(chosen.size(), 4u);
    EXPECT_EQ(chosen[0], L"/pictures/a.jpg");
    EXPECT_EQ(chosen[1], L"<cancelled>");
    EXPECT_TRUE(std::filesystem::path(chosen[2]).is_absolute());
    EXPECT_EQ(std::filesystem::path(chosen[2]).filename(), "b.jpg");
    EXPECT_EQ(chosen[3], L"<cancelled>") << "nothing scripted";
}

TEST_F(QuickbarStepsTest, TheFacePanelTellsItsCallbackOnce) {
    CJMComPtr<com::CComObjectNoLock<CCallback>> spCallback;
    com::MakeObject(spCallback);
    EXPECT_EQ(Run(R"({"kind": "face chosen", "type": 2, "file": "/f/a.gif"})").message, "no face panel is open");

    ShowPanel(TRUE, spCallback);
    ASSERT_TRUE(Run(R"({"kind": "face chosen", "type": 8, "file": "/f/a.gif", "shortcut": "/wink"})").passed);
    EXPECT_FALSE(Run(R"({"kind": "face chosen", "type": 8, "file": "/f/a.gif"})").passed) << "it closed as it answered";
    ShowPanel(TRUE, spCallback);
    ASSERT_TRUE(Run(R"({"kind": "face chosen", "type": 1, "id": "14"})").passed);
    ShowPanel(TRUE, spCallback);
    ASSERT_TRUE(Run(R"({"kind": "face chosen", "closed": true})").passed);
    ShowPanel(TRUE, spCallback);
    ShowPanel(FALSE, spCallback);
    EXPECT_FALSE(Run(R"({"kind": "face chosen", "closed": true})").passed) << "closed by the button";

    ASSERT_EQ(spCallback->results, (std::vector<LONG>{-2, -2, -3}));
    IJMData* pFirst = spCallback->replies[0];
    INT nType = 0;
    pFirst->GetInt("nFaceType", &nType);
    EXPECT_EQ(nType, 8);
    EXPECT_EQ(Text(pFirst, "strFileorg"), L"/f/a.gif");
    EXPECT_EQ(Text(pFirst, "strShortcut"), L"/wink");
    EXPECT_EQ(Text(pFirst, "strId"), L"<none>") << "no id given: none in the reply";
    EXPECT_EQ(Text(spCallback->replies[1], "strId"), L"14");
    EXPECT_EQ(Text(spCallback->replies[1], "strShortcut"), L"<none>");
    EXPECT_FALSE(spCallback->replies[2]) << "closed without a choice: no reply";
    const std::vector<std::string> told = Told();
    ASSERT_EQ(told.size(), 5u);
    EXPECT_EQ(told[0], "face panel shown at (7, 0, 31, 24), own faces yes, shortcut menu no");
    EXPECT_EQ(told[4], "face panel closed");
}

TEST_F(QuickbarStepsTest, RecordsCaptureAndHotKeys) {
    CJMComPtr<IJMData> spFace = Util::Data::NewData();
    spFace->SetInt("nFaceType", 9);
    spFace->SetString("strId", L"AB12");
    EXPECT_EQ(Service<IYKFaceRecordService>()->AddFaceRecord(spFace), S_OK);

    CJMComPtr<IYKScreenCaptureService> spCapture = Service<IYKScreenCaptureService>();
    ASSERT_TRUE(spCapture);
    EXPECT_EQ(spCapture->StartCapture(0, 1), S_OK);
    ASSERT_TRUE(Run(R"({"kind": "capture", "fail": true})").passed);
    EXPECT_EQ(spCapture->StartCapture(0, 1), E_FAIL);
    ASSERT_TRUE(Run(R"({"kind": "capture", "fail": false})").passed);
    EXPECT_EQ(spCapture->StartCapture(2, 3), S_OK);
    EXPECT_EQ(Told(), (std::vector<std::string>{"face record \"AB12\" (type 9)", "screen capture started (0, 1)",
                                                "screen capture refused (0, 1)", "screen capture started (2, 3)"}));

    CJMComPtr<IYKHotKeyService> spHotKeys = Service<IYKHotKeyService>();
    ASSERT_TRUE(spHotKeys);
    CJMBSTR bsCamera, bsOther;
    EXPECT_EQ(spHotKeys->GetHotKeyText(L"Camera", &bsCamera), S_OK);
    EXPECT_EQ(spHotKeys->GetHotKeyText(L"Lock", &bsOther), S_OK);
    EXPECT_STREQ(bsCamera.m_str, L"Ctrl+Alt+A");
    EXPECT_TRUE(bsOther.m_str == nullptr || *bsOther.m_str == L'\0');
}

}  // namespace
