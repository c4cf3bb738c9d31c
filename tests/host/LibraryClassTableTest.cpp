// Every class of the real library's class table, asked for by its class id as the host asks:
// a class factory for each, an object from each, and the library free to go once they are
// released.
#include <gtest/gtest.h>

#include <string>

#include "calyx/AVGVideoLogic.h"
#include "ConfLogic.h"
#include "ConfMemberList.h"
#include "HostFixture.h"
#include "IConfDiscMemListNodeMgrLogic.h"
#include "IConfEntryGroupDataReportMgr.h"
#include "IConfEntryRichMediaMgr.h"
#include "PluginLibrary.h"
#include "com/ComPtr.h"

namespace {

// Loads the built plug-in library and asks its class-object entry for each id in a fixed table,
// going round the core. Each id must give a factory that is kept and an object that holds the
// library loaded until it is released. A second test tells apart the classes that share an id, by
// the interfaces of the object made. The last test needs no library file, since it calls the
// creator functions linked into this program.
struct ClassRow {
    // Serves the failure messages alone: the library is asked by id, so a wrong name here would
    // not make a test fail.
    const char* name;
    // Kept as text and parsed for each row, so a mistyped id shows up as a failure of that row.
    const char* clsid;
};

// The class table, class and class id, by subsystem. Two ids occur twice; the first class
// listed answers for them.
constexpr ClassRow kClassTable[] = {
    // The module and the conference service
    {"CConfRoomInfo", "{6E5DAA03-E4C8-4ADF-B407-6C48654BAEC3}"},
    {"CConfSession", "{B75C21CE-793C-48EB-9B3E-29F7DB59C6C5}"},
    {"CConfService", "{5A8A3696-3182-45BE-8B15-03EA91C472C6}"},
    {"CConfSysMgr", "{CCD395CD-1615-4062-98AD-14B441AE91D3}"},
    {"CConfChoresMgr", "{42E6B274-9A96-4AA4-9805-DEC4A402E162}"},
    // Signalling
    {"CConfAutoSpeedTest", "{05DF5173-195E-436A-8607-BB531C25843F}"},
    {"CConfPSTNUserMgr", "{D3D53431-BDE0-4F14-B908-BC69E48A728A}"},
    {"CConfMsgRouteMgr", "{05877623-6051-417A-96F4-6426E96AF0E6}"},
    {"CConfEntryServiceMgr", "{E6DA2860-EDAE-4CCD-9BAB-1D2404EBC4B3}"},
    {"CConfEntryRichMediaMgr", "{CAF28E3B-09E7-4D2B-B487-133FDE320F06}"},
    {"CConfEntryGroupDataReportMgr", "{CAF28E3B-09E7-4D2B-B487-133FDE320F06}"},
    {"CDiscConfCarveloProtoExt", "{5BE45CB3-756F-45C7-A3D8-CAAC55A80B0A}"},
    {"CConfInvitePushExtEntry", "{A51B5037-7C11-4801-AC23-A7F0BAEB72BD}"},
    {"CConfListPushExtEntry", "{394476D2-6306-494D-B82B-F7154ECC6F3A}"},
    {"CConfRoomDestroyPushExtEntry", "{9870E790-D140-4B1A-ADC2-668C56DFD111}"},
    {"CDiscAppRecvPBExtEntry", "{52CBF094-FDB0-4EEA-8761-9D3C3A66D8B2}"},
    // The chat-window entries
    {"CConfTabPageLogic", "{B0ED688A-5740-4E20-9BAC-48D4232A9C26}"},
    {"CConfBuddyEntry", "{AA09F3C6-7E10-4371-9C72-EB2C024768B5}"},
    {"CCFBuddyRefusePushExtEntry", "{C2BA037D-707F-4628-AFB0-8AA485AF1860}"},
    {"CCFBuddySidebarExtEntry", "{A6BDB28C-7C76-4F5D-ACF7-C7F13A8B582D}"},
    {"CConfDiscEntry", "{71ABFB02-E080-420A-BE16-ACEB23FB1550}"},
    {"CAVEducationCtrl", "{E26DA9FC-EE77-4DB7-8648-02840DA3BACB}"},
    {"CConfInterviewEntry", "{BFEF2B41-93BE-48CB-BC65-A9F7B1E811F2}"},
    {"CConfGroupEntry", "{37F3AFC9-1CB8-4380-8BA7-D33486D2C6D2}"},
    {"CConfGroupDymicTabLogic", "{254CA1F9-A93F-420F-920D-6CC3D105374A}"},
    {"CCFSidebarExtEntry", "{9B143B3B-9CC8-42E2-9DE4-FE17A54DFDA1}"},
    {"CCFGroupRichMediaExtEntry", "{2E467929-A226-4753-9933-7C226A99FF39}"},
    {"CCFGroupSidebarExtEntry", "{3F9D0C95-C11D-4E3B-BA29-85403B1D2CE4}"},
    {"CChatFrameToSidebarMgr", "{465F6FF9-B6D7-4C33-A6D4-D4D08434A3E0}"},
    {"CConfBuddySidebarLogic", "{5961DEED-B5F8-4E98-B665-B10BE92FAF3D}"},
    {"CConfDiscussSidebarLogic", "{C41F6586-897A-4EAC-B791-406830402B36}"},
    {"CConfGroupSidebarLogic", "{4493F1BB-08A4-4C86-A3BD-23E4F45172CD}"},
    {"CCreateGroupMgr", "{98E9ADE1-7D9C-48F8-9B1C-E38186ED3C2C}"},
    {"CConfGroupMemListNodeMgrLogic", "{35C474FD-E324-4748-BEE7-048F30D97BCE}"},
    {"CConfGroupAdapterLogic", "{332248A1-DF06-4DEE-BBCD-A4C110EB8581}"},
    {"CCreateDiscMgr", "{932258A2-556C-4CFE-A00E-E15A6A08D088}"},
    {"CConfBuddyAdapterLogic", "{28DF88D4-FA85-4002-B81B-C809CFFFD18E}"},
    {"CConfDiscAdapterLogic", "{D221EB70-D55E-43E2-9830-71ADA3ED3D23}"},
    {"CConfRelationAdapterMgr", "{453E31CE-BB85-402D-9AF9-15A5143843F9}"},
    // The conference logic
    {"CCFLAudio", "{35F3E77C-F9B4-49BB-835A-4325CCCB7E84}"},
    {"CCFLFullScreen", "{0F450802-6D14-4A72-8BB1-5CC4773BBDA0}"},
    {"CCFLUserList", "{E4711C2B-0CB0-4902-A919-DBC89E29E007}"},
    {"CCFLCamera", "{B728EEF2-11F1-42A1-98F6-A5AE9A95192A}"},
    {"CCFLToolbarMgr", "{725B10A0-C21A-4F74-B340-AD7F0C81BD05}"},
    {"CCFLMain", "{83301D0B-41CA-4CF6-A672-4E6CFED03B14}"},
    {"CCFLMainVideoRender", "{B728EEF2-11F1-42A1-98F6-A5AE9A95192A}"},
    {"CCFLSubVideoLogicBase", "{4A47FC68-5EEF-4C46-B85C-DE2114B1E203}"},
    {"CConfSidebarLogic", "{1085AB28-B355-41D1-9ABF-688BBF630C41}"},
    {"CCFLMainPanel", "{40C3DD48-B2D2-4109-A849-1EC1DA83ABFA}"},
    {"CCFLBaseChatLogic", "{0E1730A8-8926-4D58-9C98-D42DB02ED747}"},
    {"CCFLState", "{5476CCCD-54C7-4C27-99D0-DC00F4BF40C9}"},
    {"CCFLActiveSpeaker", "{34A07F0D-2C16-4761-A0BF-CCEB4F871879}"},
    {"CCFLChatFrameQuickbarLogic", "{C87E505C-BA6A-4C7A-9CA7-05E47F219907}"},
    {"CCFLRequestView", "{D15A3980-1E42-415B-917C-83B3E86B5CD3}"},
    {"CCFLGroupSpecMisc", "{47CCE860-2612-46F8-B773-058D0F7FFFF9}"},
    {"CConfToolbarLogic", "{9DACD852-86D8-4E6D-B5A7-DBE37699A491}"},
    {"CJoinGAVMgr", "{CD62CB34-E74D-4519-A7A3-E77036EDBB48}"},
    // The window and its panels
    {"ConfGroupAndDiscussChangKongLogic", "{A407DC16-C3FC-475F-B5BD-C99F9EE4CE51}"},
    {"CChangkongListPopMenuExt", "{B1908382-0025-4FD3-BAAE-374A894B655C}"},
    {"CConfDiscMemListNodeMgrLogic", "{81A6E4F3-1993-4428-A42D-C52D15999988}"},
    {"CDiscMemListNodeUILogic", "{5E14EAAF-79EA-435A-B272-C923A8713B19}"},
    {"CCFChatFrameQuickbarScrCapBtn", "{DA9224EB-3186-4133-A197-36C5A30093F7}"},
    {"CCFChatFrameQuickbarPictureBtn", "{0BEC74EC-AEB6-44E7-8A56-408B44BC0415}"},
    {"CCFChatFrameQuickbarFaceBtn", "{80E8FB0E-E176-48AA-9F65-3EAD69BEC66B}"},
    {"CConfGroupIndMemListEvtHandler", "{ADFF5BDC-38C1-4503-B683-A94DB4329F9C}"},
    {"CCFMainWin", "{B5987AA8-8032-4646-A8AE-4D3376FF2296}"},
    {"CCFMemStateLogic", "{D35F09A0-2D61-47D7-ABE8-9F0FBA837A2A}"},
    {"CCFVideoInfoPanel", "{DCB4B34C-E7CF-4B85-A062-8E961D0C3998}"},
    {"CJMCFAudioStateCtrl", "{FD7ACD11-A5F2-4E25-8E57-DB66C2A2CA20}"},
    {"CJMCFProfileCtrl", "{0A1E6E08-96A0-4705-B52F-3B182E484BE8}"},
    {"CJMCFMainWinCtrl", "{A03BF938-60FD-489B-9831-D652E464E6A6}"},
    {"CCFChatFrameCtrl", "{29D65748-147C-4E92-BDEB-B8D7AE659837}"},
    {"CConfGuideWin", "{60D28062-3FFD-4799-84E9-CBD905C759AF}"},
    {"CGroupMemListNodeUILogic", "{B9B2666A-F6EA-446F-9072-1026CCD6D9A7}"},
    {"CCFTopToolbarWnd", "{5C37C592-E1B2-44D9-AABB-ACF23E5BBA8E}"},
    {"CJMCFToolbar", "{EB0E827E-1781-405A-B0FC-678C78E32B53}"},
    {"CJMCFTopToolbarCtrl", "{9DA68F0F-3047-4B72-B2E0-435100562AE9}"},
    {"CFSubVideoStateCtrl", "{25020E99-F627-4FB1-9C6A-2B806B304114}"},
    {"CCFVideoLayoutCtrl", "{21771F28-786D-40EB-9B6A-6D5F3946ACBA}"},
    {"CCFWatchMainVideoCtrl", "{161B0D61-C04D-4920-AE13-EA975AF3F492}"},
    {"CCFWatchSubVideoCtrl", "{A9E9422D-803C-440D-97D7-23C4DBAB629B}"},
    // Screen sharing
    {"CCFLSubVideoRender", "{535DE593-0A8E-4730-9D4F-F59C2D6CD4A7}"},
    {"CCFChooseAreaCtrl", "{262D4470-5A45-4AFE-B4BF-230F1E1A51A5}"},
    {"CCFChooseFullWin", "{BD2CE404-D917-48E0-A124-FC1277C258E5}"},
    {"CCFChooseWindowMgr", "{D2FB33E4-5AB2-4158-BFB3-225A7B367012}"},
    {"CCFChooseWindowWin", "{CF799D32-CF6C-4B4C-8BC9-E4DF84BE4093}"},
    {"CCFShareFullWnd", "{6B4239CC-144F-47AC-BA53-C26A26A98D67}"},
    {"CCFShareScreenUI", "{9F2688AF-A6E6-440D-9B62-3821C4BA52D9}"},
    {"CCFWindowPreview", "{7CE14BE7-0F39-4F0F-A716-0179B42CCDCD}"},
    {"CCFWindowThumbnail", "{38846EB5-C79C-49EB-9E67-7A638A17663D}"},
    {"CCFShareScreenCtrl", "{683CB426-558E-4CD8-8660-EF07A57132EB}"},
    {"CShareRoomMgr", "{55F27111-B52D-4E19-AC7C-A5214521CBE6}"},
    // Documents and the whiteboard
    {"CCFLSingleWhiteBoard", "{C478E403-66ED-47D1-A618-34F2C8EBDBF0}"},
    {"CCFLWhiteBoard", "{6408947C-3AC1-49C4-9B79-565529237D1F}"},
    {"CPPTAnnotationWrapper", "{DACBBD9B-32BF-4B5B-B7E5-C129809A5750}"},
    {"CWhiteBoardEmbedChnProtocol", "{279B6247-3084-4BEF-8178-7A967232080F}"},
    {"CCFFolioChooseButton", "{A51D2ED8-E7F2-426B-B7D1-5018966B6938}"},
    {"CCFFolioChooseWin", "{CDA15482-615B-4B67-98F7-67DB659CA529}"},
    {"CCFDocViewCtrl", "{58668DFD-BD6D-40BF-8D8A-87F763097FFC}"},
    {"CWhiteBoardWrapper", "{2FFE4E91-5952-495C-ACD6-2570FF785074}"},
    {"CCFPptThumbnail", "{10310E98-9ADA-4F35-9F80-EBD01B8E9B6A}"},
    {"CJMCFPptViewCtrl", "{11ED66EF-B883-42EF-B390-7E670382214C}"},
    {"CPptToolbarCtrl", "{A018EA3D-D786-4507-AAB1-C0A2D1729212}"},
    {"CFSingleWBoardFrameCtrl", "{779056E5-0376-4987-A3F4-ABE322D042E6}"},
    {"CCFWhiteBoardViewCtrl", "{1A0CA875-5EDB-4D2E-95A3-F42775BB05B2}"},
    {"CCommonAbilityMgr", "{252ABBDB-8D6D-44BD-8CE7-13FF48CD38D3}"},
};

// Loads the library once for each test and offers its classes to the fixture's core as well, so
// that objects which ask the core for other classes get them from the same library.
class LibraryClassTable : public folio::testkit::HostFixture {
protected:
    // GoogleTest's fatal assertions cannot be used in a constructor. The outcome is therefore kept
    // in m_loaded, and each test of this fixture asserts it before touching the library.
    LibraryClassTable() {
        std::string error;
        m_loaded = m_library.Load(FOLIO_LIBRARY_PATH, error) == host::CPluginLibrary::LoadResult::Loaded;
        EXPECT_TRUE(m_loaded) << error;
        if (m_loaded) UseClassObjectSource(m_library.GetClassObject());
    }
    // The core lets go of what the library made before the library goes.
    ~LibraryClassTable() override {
        // The core's references go first, then the queued work is run to its end. m_library is a
        // member and is destroyed after this body, so its code is still loaded while both happen.
        Core().Shutdown();
        RunUntilIdle();
    }

    // Asks the library's entry directly for the class factory. The result goes to hr and the
    // pointer is null on failure, so a caller can check both.
    CJMComPtr<IClassFactory> Factory(const GUID& clsid, HRESULT& hr) {
        CJMComPtr<IClassFactory> spFactory;
        hr = m_library.GetClassObject()(clsid, com::IidOf<IClassFactory>(), spFactory.ppv());
        return spFactory;
    }
    // Makes one object and returns null whether the factory or the object could not be had.
    // Callers assert the pointer before querying it. The factory is released on return, and the
    // object lives on by the caller's reference.
    CJMComPtr<IUnknown> Make(const GUID& clsid) {
        HRESULT hr = E_FAIL;
        CJMComPtr<IClassFactory> spFactory = Factory(clsid, hr);
        CJMComPtr<IUnknown> spObject;
        // The null first argument means that the object is not aggregated into an outer one, the
        // ordinary case in COM.
        if (spFactory) spFactory->CreateInstance(nullptr, com::IidOf<IUnknown>(), spObject.ppv());
        return spObject;
    }

    host::CPluginLibrary m_library;
    bool m_loaded = false;
};

// Goes through the table row by row: parse the id, get the factory twice, make an object and let
// it go. The library is asked whether it may unload once per object, while that is alive, and once
// more at the very end.
TEST_F(LibraryClassTable, EveryClassIdGivesItsFactoryAndAnObject) {
    ASSERT_TRUE(m_loaded);
    // Guards against a row being lost or added unnoticed. The 106 rows hold 104 different ids,
    // because two ids are listed twice.
    ASSERT_EQ(std::size(kClassTable), 106u);
    for (const ClassRow& row : kClassTable) {
        // Adds the class and its id to each failure message within this turn of the loop, since
        // the assertions themselves do not name the row.
        SCOPED_TRACE(std::string(row.name) + " " + row.clsid);
        GUID clsid{};
        // The ASSERT checks leave the whole test at the first bad row, so the rows after it are
        // not tried. The EXPECT checks further down let the loop go on.
        ASSERT_TRUE(com::ParseGuid(std::string(row.clsid), clsid)) << "the id as written does not read";
        HRESULT hr = E_FAIL;
        CJMComPtr<IClassFactory> spFactory = Factory(clsid, hr);
        ASSERT_EQ(hr, S_OK);
        ASSERT_TRUE(spFactory);
        // The first factory is still held during the second request, so equal pointers do mean the
        // same object and not an address used again. On the second row of a shared id this is the
        // factory of the class listed first, so that row passes without its own class being made.
        CJMComPtr<IClassFactory> spAgain = Factory(clsid, hr);
        EXPECT_EQ(spAgain.p(), spFactory.p()) << "the factory is made once and kept";

        {
            // The inner block ends the object's life before the queue is run, and the unload check
            // has to stay inside it: after the brace there would be no object from this row to
            // hold the library.
            CJMComPtr<IUnknown> spObject;
            EXPECT_EQ(spFactory->CreateInstance(nullptr, com::IidOf<IUnknown>(), spObject.ppv()), S_OK);
            EXPECT_TRUE(spObject);
            EXPECT_EQ(m_library.CanUnloadNow(), S_FALSE) << "a live object holds the library";
        }
        // Work that was queued while the object lived is finished here, before the next row
        // begins, so that a failure it causes appears close to the class concerned.
        RunUntilIdle();
    }
    // The core may still hold objects made from the library, so it must be shut down and the queue
    // emptied before the final check. The fixture's destructor calls both again, so each has to
    // bear a second call.
    Core().Shutdown();
    RunUntilIdle();
    // S_OK is expected here although the factories were kept by the library, so a kept factory
    // must not count as something that holds it loaded.
    EXPECT_EQ(m_library.CanUnloadNow(), S_OK) << "every object made from the table has gone";
}

// Both classes of a pair would hand out a valid object, so success alone does not show which one
// was made. Each block queries for an interface of the first class, which must be there, and one
// of the second, which must not.
TEST_F(LibraryClassTable, TheFirstOfTwoClassesSharingAnIdAnswersForIt) {
    ASSERT_TRUE(m_loaded);
    {
        // The table lists CCFLCamera under this id before CCFLMainVideoRender, so the object has
        // to be the camera logic. Swapping the two entries in the library would turn both checks
        // below round.
        CJMComPtr<IUnknown> spCamera = Make(com::GuidFromText("{B728EEF2-11F1-42A1-98F6-A5AE9A95192A}"));
        ASSERT_TRUE(spCamera);
        EXPECT_TRUE(com::QueryTo<IConfCameraLogic>(spCamera.p()));
        EXPECT_FALSE(com::QueryTo<IAVGVideoRender>(spCamera.p())) << "the main-video render is never made by its id";
    }
    {
        // The same rule for the other pair: CConfEntryRichMediaMgr is listed directly before
        // CConfEntryGroupDataReportMgr.
        CJMComPtr<IUnknown> spCards = Make(com::GuidFromText("{CAF28E3B-09E7-4D2B-B487-133FDE320F06}"));
        ASSERT_TRUE(spCards);
        EXPECT_TRUE(com::QueryTo<IConfEntryRichMediaMgr>(spCards.p()));
        EXPECT_FALSE(com::QueryTo<IConfEntryGroupDataReportMgr>(spCards.p()))
            << "the data-report manager is never made by its id";
    }
}

// The seams the window fills for the layers below it are set by the plug-in's load-time objects
// (here those of the copy linked into this program), and each makes its object itself.
TEST(LibrarySeams, AreFilledBeforeTheHostAsksForAnything) {
    // No fixture is used, so no core has been started and no library loaded when the creator is
    // read. It can have been set just by objects initialised before main.
    const Folio::WindowObjectCreator pfnWindowObject = Folio::GetWindowObjectCreator();
    // Fatal, because the pointer is called a few lines on and a null one would end the whole test
    // program.
    ASSERT_NE(pfnWindowObject, nullptr);
    CJMComPtr<IUnknown> spHandler;
    // The id is that of CConfGroupIndMemListEvtHandler in the table above. Here the creator makes
    // the object itself, without the library's class factory.
    EXPECT_EQ(pfnWindowObject(com::GuidFromText("{ADFF5BDC-38C1-4503-B683-A94DB4329F9C}"), com::IidOf<IUnknown>(),
                              spHandler.ppv()),
              S_OK);
    EXPECT_TRUE(spHandler) << "the group's member-list event handler, a class of the table";

    const Folio::DiscMemListNodeMgrCreator pfnNodeMgr = Folio::GetDiscMemListNodeMgrCreator();
    ASSERT_NE(pfnNodeMgr, nullptr);
    CJMComPtr<IUnknown> spNodeMgr;
    // This creator takes no id, as it makes one kind of object. The interface query that follows
    // is what confirms the kind.
    EXPECT_EQ(pfnNodeMgr(&spNodeMgr), S_OK);
    EXPECT_TRUE(com::QueryTo<IConfDiscMemListNodeMgrLogic>(spNodeMgr.p()));
}

}  // namespace
