/*
 * Checks which findings verification reports when a definition set has something wrong with it.
 * Each case changes a fresh Definitions, which by itself verifies without findings; expect() then
 * installs it, runs verify() and compares codes, severity and a piece of the log. Many tests set a
 * faulty value beside a similar one that must pass, to fix where a check begins. The directory
 * tests add files that install() leaves alone, so damage done to them lasts through the rest of a
 * test.
 */
#include <tellurin/linkbook.h>

#include "verify/verify_fixture.h"

namespace tellurin::testing {
namespace {

using ::testing::HasSubstr;

struct Case {
    void (*change)(Definitions&);
    // Codes in log order with one space between, as Verifying::findings() joins them; other
    // messages count towards the severity alone.
    std::string_view findings;
    int severity;
    std::string_view words;  ///< of the log, to see that the inserts name the right things
};

class Checks : public Verifying {
protected:
    void expect(std::initializer_list<Case> cases, VERIFY_REQUEST request = {}) {
        for (const Case& test : cases) {
            Definitions site;
            test.change(site);
            site.install();
            const int severity = verify(request).severity;
            // Subtracting begin() gives the index of the case, and the log is printed here because
            // the next case empties it.
            SCOPED_TRACE(::testing::Message() << "case " << &test - cases.begin() << "\n" << contents(verify_log));
            EXPECT_EQ(findings(), test.findings);
            EXPECT_EQ(severity, test.severity);
            EXPECT_THAT(contents(verify_log), HasSubstr(test.words));
        }
    }
};

using D = Definitions;

// A name that is set must exist, while an empty one is accepted. ATKEYS does exist, but as an AT
// keyboard, so naming it as an enhanced one has its own code. The fifth case shows that a
// printer's colours and a 5250 display's file transfer are not looked up.
TEST_F(Checks, SessionsNeedTheirKeyboardsColorsAndFileTransfer) {
    expect({
        {[](D& d) { d.session_3270.at_keyboard_name = named("NONE"); }, "OVK0091E", 2,
         "3270 session A uses the AT keyboard NONE"},
        {[](D& d) { d.display_5250.enhanced_keyboard_name = named("ATKEYS"); }, "OVK1326E", 2,
         "Enhanced keyboard that the 5250 session B names is in fact an AT"},
        {[](D& d) { d.session_3270.at_keyboard_name = d.session_3270.ft_name = named(""); }, "", 0},
        {[](D& d) { d.session_3270.color_name = named("NONE"); }, "OVK1948E", 2, "session A uses the colour set NONE"},
        {[](D& d) { d.printer_5250.color_name = d.display_5250.ft_name = named("NONE"); }, "", 0},
        {[](D& d) { d.session_3270.ft_name = named("NONE"); }, "OVK1765E", 2,
         "A uses the file-transfer definition NONE"},
    });
}

// A partner without a network name must be known to the node, whereas NET.UNKNOWN passes. The
// local LU is common to the sessions, so a bad one is reported twice, for B and C, the two 5250
// sessions.
TEST_F(Checks, Sessions5250NeedTheirNodeDefinitions) {
    expect({
        {[](D& d) { d.display_5250.partner_lu.assign("NONE"); }, "OVK0919E", 2, "session B uses the partner LU NONE"},
        {[](D& d) { d.display_5250.partner_lu.assign("NET.UNKNOWN"); }, "", 0},
        {[](D& d) { d.display_5250.mode_name = named("NONE"); }, "OVK1226E", 2, "mode NONE"},
        {[](D& d) { d.sessions_common.local_lu = named(""); }, "OVK1225E OVK1225E", 2},
        {[](D& d) { d.sessions_common.local_lu = named("NONE"); }, "OVK0920E OVK0920E", 2, "local LU NONE"},
        {[](D& d) { d.sdlc[0].free_link = YesNo::Yes; }, "OVK1156W", 1},
        {[](D& d) {
             d.display_5250.partner_lu.assign("NET.PARTNER");
             d.replace_in_node_text("limited_resource(not_set)", "limited_resource(yes)");
         },
         "OVK1156W", 1},
        {[](D& d) {
             // An explicit no in the node text outweighs free_link, which would bring the warning
             // under not_set.
             d.sdlc[0].free_link = YesNo::Yes;
             d.replace_in_node_text("limited_resource(not_set)", "limited_resource(no)");
         },
         "", 0},
    });
}

TEST_F(Checks, APrinterHasNoSubconsoleOrADisplayOnTheSameKindOfHost) {
    expect({
        {[](D& d) { d.printer_5250.subconsole_id = named("NULL"); }, "", 0},
        {[](D& d) {
             // The explicit length keeps the NUL, which a plain literal would lose as its
             // terminator.
             d.printer_5250.subconsole_id = named({"\0", 1});
         },
         "", 0},
        {[](D& d) { d.printer_5250.subconsole_id = named("Z"); }, "OVK0915E", 2, "HOSTC names the subconsole Z"},
        {[](D& d) { d.printer_5250.subconsole_id = named("B"); }, "OVK0915E", 2},
        {[](D& d) {
             // By default B is on As400 and the printer C on Sys36, which is why naming B alone
             // fails in the case before.
             d.printer_5250.subconsole_id = named("B");
             d.display_5250.host_type = SessionHostType::Sys36;
         },
         "", 0},
    });
}

// HOSTB exists but belongs to a 5250 session, so it cannot stand in for HOSTA. The twinax
// adapter's memory is at 0xD8: 0xD7 and 0xD9 collide with it, while 0xDA and the default 0xD6 are
// two steps away and pass.
TEST_F(Checks, ServersNeedASessionAndAdaptersTheirOwnMemory) {
    expect({
        {[](D& d) { d.server.long_session_name = named("HOSTB"); }, "OVK0094E", 2, "server SERVER"},
        {[](D& d) { d.sessions_common.shared_ram_location = 0xD9; }, "OVK0826W", 1, "interrupt level 5"},
        {[](D& d) { d.sessions_common.shared_ram_location = 0xD7; }, "OVK0826W", 1},
        {[](D& d) { d.sessions_common.shared_ram_location = 0xDA; }, "", 0},
    });
}

// Two PVCs and 126 two-way circuits make 128 channels, so one incoming circuit more is too many.
// The PVC channels are 5 and 6, from low_pvc_number 5 and number_pvc 2; channels 4 and 7 miss them
// by one on either side.
TEST_F(Checks, X25LinksAgreeWithTheirCircuits) {
    expect({
        {[](D& d) { d.link.number_inonly_svc = 1; }, "OVK0886E", 2, "link LINK"},
        {[](D& d) { d.link.local_address.assign(""); }, "OVK0883E", 2, "link LINK"},
        {[](D& d) { d.link.number_pvc = d.link.number_2way_svc = 0; }, "OVK0882E OVK0876E", 2, "link LINK"},
        {[](D& d) { d.pvcs[0].logical_channel_number = 4, d.pvcs[1].logical_channel_number = 7; }, "OVK0875E OVK0875E",
         2, "PVC PVC6 lies outside the PVC channels of the X.25 link LINK"},
        {[](D& d) { d.x25_dlcs.clear(), d.node_text.clear(); }, "OVK0869E OVK0825E OVK0825E", 2, "PVC PVC5 is for SNA"},
        {[](D& d) { d.x25_dlcs.push_back({.name = named("NONE")}); }, "OVK0871E OVK0903W", 2, "X25_DLC NONE"},
        {[](D& d) { d.adapter.adapter_slot_number = 17, d.node_text.clear(); }, "OVK0903W OVK1259W", 1},
        {[](D& d) { d.adapter.adapter_slot_number = 0, d.node_text.clear(); }, "OVK0903W OVK1259W", 1},
    });
}

// OVK0784W appears as soon as one of the two routes, with call data CB and C3, stops serving LINK
// for SNA; a link without switched circuits needs neither.
TEST_F(Checks, X25EntriesAndRoutesNameWhatExists) {
    expect({
        {[](D& d) { d.permanent.link_name = named("NONE"), d.node_text.clear(); }, "OVK0874E OVK0758E OVK0825E", 2,
         "entry NEAR uses the PVC PVC5, which is not on the entry's link NONE"},
        {[](D& d) { d.local.link_name = named("NONE"); }, "OVK0874E", 2, "entry HERE uses the link NONE"},
        {[](D& d) { d.permanent.pvc_name = named("NONE"); }, "OVK0873E", 2, "entry NEAR uses the PVC NONE"},
        {[](D& d) { d.pvcs[0].sna_entry_type = YesNo::No; }, "OVK0885E", 2, "entry NEAR and its PVC PVC5"},
        {[](D& d) { d.switched.remote_address = d.link.local_address; }, "OVK0078E", 2, "FAR calls 12345"},
        {[](D& d) { d.routes[0].link_name = named("NONE"); }, "OVK0872E OVK0784W", 2, "route OWN uses the link NONE"},
        {[](D& d) { d.routes[1].remote_sna_entry_type = YesNo::No; }, "OVK0784W", 1, "link LINK"},
        {[](D& d) { d.routes.clear(), d.link.number_2way_svc = 0; }, "", 0},
    });
}

class DirectoryChecks : public Checks {
protected:
    static constexpr const char* network_ini = R"(C:\TLLIB\NETWORK.INI)";
    static constexpr VERIFY_REQUEST with_directories{.check_network_ini = 1};

    // IN is put among the incoming entries and OUT among the outgoing, so that swapping the names
    // shows whether the right directory is searched.
    DirectoryChecks() {
        put(network_ini, "[NETWORKDEFS]\nEURO = 1, 2, EURO.INI\n");
        NETWORK_CONFIG_BLOCK block{};
        char data[] = "5550100";
        const CONNECTION_DIRECTORY_RECORD incoming{"IN", {.incoming = {{}, {7}, {data}}}};
        const CONNECTION_DIRECTORY_RECORD outgoing{"OUT", {.outgoing = {0, 7, data}}};
        EXPECT_EQ(TLXPUTI(&block, &incoming), LINKBOOK_OK);
        EXPECT_EQ(TLXPUTO(&block, &outgoing), LINKBOOK_OK);
    }

    static void add_isdn_sdlc(D& d, uint8_t adapter) {
        SDLC_DLC_RECORD link = d.sdlc[0];
        link.adapter_number = adapter;
        link.flags |= link.Isdn;
        link.accept_call = YesNo::Yes;
        link.isdn_incoming_dir.assign_nul_padded("NONE");
        d.sdlc.push_back(link);
    }
};

// An IDLC adapter needs an incoming entry only while it accepts calls. Two SDLC adapters sharing
// the missing NONE yield one finding. The APN0938W case expects severity 1 with no findings,
// because findings() picks out OVK codes alone.
TEST_F(DirectoryChecks, LinksOverIsdnNeedTheirEntries) {
    expect(
        {
            {[](D& d) { d.link.adapter_class = X25AdapterClass::Isdn; }, "", 0},
            {[](D& d) { d.idlc->isdn_incoming_dir = {}; }, "OVK0843E", 2, "Adapter 016 of QOXIDLC"},
            {[](D& d) { d.idlc->isdn_incoming_dir.assign_nul_padded("OUT"); }, "OVK0845W", 1, "no entry OUT"},
            {[](D& d) { d.idlc->isdn_incoming_dir = {}, d.idlc->accept_call = YesNo::No; }, "", 0},
            {[](D& d) { add_isdn_sdlc(d, 1), add_isdn_sdlc(d, 2); }, "OVK0845W", 1, "NONE, which adapter 002 of SDLC"},
            {[](D& d) { d.replace_in_node_text("(OUT)", "(NONE)"); }, "", 1, "APN0938W"},
            {[](D& d) {
                 d.link.adapter_class = X25AdapterClass::Isdn;
                 d.link.isdn_incoming_dir.assign_nul_padded("OUT");
                 d.link.isdn_outgoing_dir.assign_nul_padded("IN");
             },
             "OVK0423W OVK0674W", 1, "outgoing directory has no entry IN, which the X.25 link LINK"},
        },
        with_directories);
}

TEST_F(DirectoryChecks, TroubleWithTheFilesMattersOnlyWhenTheyAreNeeded) {
    const auto unchanged = [](D&) {};
    put(R"(C:\TLLIB\EURO.INI)", "damaged");
    expect({{unchanged, "OVK0159E", 8}}, with_directories);
    // EURO.INI is still damaged here, but the error in the INI that leads to it is the one
    // reported.
    put(network_ini, "damaged");
    expect({{unchanged, "OVK0158E", 8, network_ini}}, with_directories);
    expect({{unchanged, "", 0}});
    // Without the IDLC record and the node text the damaged files are not needed; the warning left
    // over is for the absent node files.
    expect({{[](D& d) { d.idlc.reset(), d.node_text.clear(); }, "OVK1259W", 1}}, with_directories);
    expect({{unchanged, "OVK0157W", 1, R"(C:\OTHER.INI)"}},
           {.check_network_ini = 1, .network_ini_path = R"(C:\OTHER.INI)"});
}

}  // namespace
}  // namespace tellurin::testing
