// The modal message box: the loop runs while it is open, and its answers are scripted.
#include <gtest/gtest.h>

#include <vector>

#include "HostFixture.h"
#include "vovido/MessageBox.h"
#include "vovido/MessageBoxSim.h"

namespace {

class MessageBoxTest : public folio::testkit::HostFixture {
protected:
    MessageBoxTest() { vovido::sim::ClearMessageBoxes(); }
    ~MessageBoxTest() override {
        vovido::sim::SetMessageBoxHandler(nullptr);
        vovido::sim::ClearMessageBoxes();
    }
};

TEST_F(MessageBoxTest, LoopAndHandlerRunWhileTheBoxIsOpen) {
    std::vector<int> order;
    Loop().PostTask([&order] { order.push_back(1); });
    Loop().PostDelayedTask([&order] { order.push_back(3); }, 500);
    vovido::sim::SetMessageBoxHandler([&](const vovido::sim::MessageBoxShown& box) {
        EXPECT_EQ(vovido::sim::OpenMessageBoxCount(), 1);
        EXPECT_EQ(box.text, L"Leave?");
        EXPECT_EQ(box.caption, L"Conference");
        order.push_back(2);
        Advance(500);  // the user takes a while
        return IDCANCEL;
    });
    int parent = 0;
    EXPECT_EQ(IDCANCEL, Util::Misc::MessageBoxW(reinterpret_cast<IUnknown*>(&parent), L"Leave?", L"Conference",
                                                MB_OKCANCEL | MB_ICONINFORMATION));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    const auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].bOpen);
    EXPECT_EQ(boxes[0].nAnswer, IDCANCEL);
    EXPECT_EQ(boxes[0].uType, MB_OKCANCEL | MB_ICONINFORMATION);
    EXPECT_EQ(boxes[0].pParent, reinterpret_cast<IUnknown*>(&parent));
    EXPECT_EQ(vovido::sim::OpenMessageBoxCount(), 0);
}

TEST_F(MessageBoxTest, QueuedAnswersThenTheFirstButton) {
    vovido::sim::QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(IDNO, Util::Misc::MessageBoxW(nullptr, L"a", L"", MB_YESNO));
    EXPECT_EQ(IDYES, Util::Misc::MessageBoxW(nullptr, L"b", L"", MB_YESNO));
    EXPECT_EQ(IDOK, Util::Misc::MessageBoxW(nullptr, L"c", L"", MB_OKCANCEL));
    EXPECT_EQ(IDRETRY, Util::Misc::MessageBoxW(nullptr, L"d", L"", MB_RETRYCANCEL));
    vovido::sim::SetMessageBoxHandler([](const vovido::sim::MessageBoxShown&) { return 0; });
    vovido::sim::QueueMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(IDCANCEL, Util::Misc::MessageBoxW(nullptr, L"e", L"", MB_OKCANCEL))
        << "a handler that leaves the answer open takes the queue's";
}

TEST_F(MessageBoxTest, BoxOpenedWhileAnotherIsOpen) {
    vovido::sim::SetMessageBoxHandler([](const vovido::sim::MessageBoxShown& box) {
        if (box.text == L"outer") {
            EXPECT_EQ(IDOK, Util::Misc::MessageBoxW(nullptr, L"inner", L"", MB_OK));
            EXPECT_EQ(vovido::sim::OpenMessageBoxCount(), 1);
            return IDYES;
        }
        EXPECT_EQ(vovido::sim::OpenMessageBoxCount(), 2);
        return IDOK;
    });
    EXPECT_EQ(IDYES, Util::Misc::MessageBoxW(nullptr, L"outer", L"", MB_YESNO));
    const auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"outer");
    EXPECT_EQ(boxes[0].nAnswer, IDYES);
    EXPECT_EQ(boxes[1].text, L"inner");
    EXPECT_EQ(boxes[1].nAnswer, IDOK);
}

TEST_F(MessageBoxTest, AHandedOutBoxStaysOpenUntilThePlugInClosesIt) {
    vovido::sim::QueueMessageBoxAnswer(MSGBOX_STAYS_OPEN);
    CJMComPtr<IJMMessageBox> spBox;
    EXPECT_EQ(MSGBOX_STAYS_OPEN, Util::Misc::MessageBoxW(nullptr, &spBox, L"a", L"t", MB_ICONINFORMATION));
    ASSERT_TRUE(spBox);
    EXPECT_EQ(vovido::sim::OpenMessageBoxCount(), 1);
    EXPECT_EQ(spBox->Close(), S_OK);
    EXPECT_EQ(spBox->Close(), S_FALSE) << "closed already";
    auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].bHandedOut);
    EXPECT_TRUE(boxes[0].bClosedByPlugin);
    EXPECT_FALSE(boxes[0].bOpen);

    // Answered with a button, the handed-out box is closed; the plain form never stays open.
    CJMComPtr<IJMMessageBox> spAnswered;
    EXPECT_EQ(IDOK, Util::Misc::MessageBoxW(nullptr, &spAnswered, L"b", L"t", MB_OK));
    ASSERT_TRUE(spAnswered);
    EXPECT_EQ(spAnswered->Close(), S_FALSE);
    vovido::sim::QueueMessageBoxAnswer(MSGBOX_STAYS_OPEN);
    EXPECT_EQ(IDOK, Util::Misc::MessageBoxW(nullptr, L"c", L"t", MB_OK));
    EXPECT_EQ(vovido::sim::OpenMessageBoxCount(), 0);
    boxes = vovido::sim::MessageBoxes();
    EXPECT_FALSE(boxes.back().bHandedOut);

    // A box kept across a clear no longer reaches the records.
    vovido::sim::QueueMessageBoxAnswer(MSGBOX_STAYS_OPEN);
    CJMComPtr<IJMMessageBox> spOld;
    Util::Misc::MessageBoxW(nullptr, &spOld, L"d", L"t", MB_OK);
    vovido::sim::ClearMessageBoxes();
    EXPECT_EQ(spOld->Close(), S_FALSE);
}

}  // namespace

namespace {

TEST_F(MessageBoxTest, ABoxOverAWindowHandedOutWhileOpenAnswersCancelWhenClosedMeanwhile) {
    const HWND hOwner = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x1234));
    EXPECT_EQ(IDOK, Util::Misc::MessageBoxByHwnd(hOwner, L"plain", L"T", MB_OKCANCEL));
    CJMComPtr<IJMMessageBox> spBox;
    vovido::sim::SetMessageBoxHandler([&](const vovido::sim::MessageBoxShown& box) {
        EXPECT_TRUE(spBox) << "handed out before the user answers";
        EXPECT_EQ(box.hOwner, hOwner);
        EXPECT_EQ(spBox->Close(), S_OK);
        EXPECT_EQ(spBox->Close(), S_FALSE);
        return IDOK;
    });
    EXPECT_EQ(IDCANCEL, Util::Misc::MessageBoxByHwnd(hOwner, &spBox, L"held", L"T", MB_OKCANCEL));
    // Left alone, the held form answers as the user does.
    spBox = nullptr;
    vovido::sim::SetMessageBoxHandler([](const vovido::sim::MessageBoxShown&) { return IDOK; });
    EXPECT_EQ(IDOK, Util::Misc::MessageBoxByHwnd(hOwner, &spBox, L"held again", L"T", MB_OKCANCEL));
    ASSERT_TRUE(spBox);
    EXPECT_EQ(spBox->Close(), S_FALSE) << "closed by the user already";
    const auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].hOwner, hOwner);
    EXPECT_TRUE(boxes[1].bClosedByPlugin);
    EXPECT_EQ(boxes[1].nAnswer, IDCANCEL);
    EXPECT_FALSE(boxes[2].bClosedByPlugin);
    EXPECT_EQ(boxes[2].nAnswer, IDOK);
}

}  // namespace
