/*
 * Draws an ImGui window over the game with four tabs: the state as a tree, the remote values with
 * their edits, recent analytics events and the test ad network's settings. Draw builds the window
 * and calls the page of the open tab, which reads its data anew each time. Typed values gather in
 * edits until Apply is pressed; DrawTuning then applies them and returns true, and Draw reloads
 * the scene once the window is finished. The edits, the status message and the event filter
 * outlive a single draw.
 */
#include "app/DesignerOverlay.h"

#include <imgui_stdlib.h>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/StateDump.h"
#include "economy/GameConfigManager.h"
#include "engine/platform/IDataFiles.h"
#include "engine/platform/Services.h"
#include "flow/GameManager.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/MXAdvertisementManager.h"
#include "publisher/RemoteConfig.h"
#include "upgrades/BonusManager.h"

using nlohmann::json;

namespace
{
// The members of the state dump shown first, open (the map being played among them); the
// rest follow, closed.
const char* const OpenMembers[] = {"money", "maps", "line", "globals", "bonuses", "popups", "ads"};

// Calls itself for each member of an object or array; items() gives an array's indices as keys, so
// its elements are labelled 0, 1, 2. The members of a closed node are not visited, so the cost
// follows what is open.
void Tree(const std::string& label, const json& value)
{
    if (value.is_object() || value.is_array())
    {
        if (ImGui::TreeNode(label.c_str()))
        {
            for (const auto& [key, item] : value.items())
                Tree(key, item);
            // Needed once for each opened node. It also ends the ID scope that keeps equal keys
            // under different parents apart.
            ImGui::TreePop();
        }
        return;
    }
    // dump() keeps the quotes of a string, so "5" can be told from 5. Passing the text through %s
    // keeps a percent sign in it from being read as a format.
    ImGui::BulletText("%s: %s", label.c_str(), value.dump().c_str());
}
} // namespace

void DesignerOverlay::Draw(Game& game)
{
    // Position and size apply only when ImGui remembers none for this window, so one the user has
    // moved stays put.
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(524.0f, 680.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.92f);
    bool reload = false;
    if (ImGui::Begin("Designer overlay (F1)"))
    {
        if (ImGui::BeginTabBar("Pages"))
        {
            if (ImGui::BeginTabItem("State"))
            {
                DrawState(game);
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Tuning"))
            {
                reload = DrawTuning();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Events"))
            {
                DrawEvents();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Test ads"))
            {
                DrawTestAds();
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
    }
    // ImGui wants End even after Begin returned false for a collapsed window, unlike the tab bar
    // and tabs, which are ended only when their Begin returned true.
    ImGui::End();
    // Last: the reload replaces the scene every widget above has read.
    if (reload && GameManager::Instance != nullptr)
        GameManager::Instance->Reload();
}

void DesignerOverlay::DrawState(Game& game)
{
    const json dump = StateDump::Build(game.GetEngine());
    const RoutineScheduler& routines = game.GetEngine().Routines();
    ImGui::Text("Routines: %zu kept; waiting on seconds %zu, on the next frame %zu, on a condition %zu", routines.Count(),
                routines.CountWaiting(RoutineWait::eKind::SECONDS), routines.CountWaiting(RoutineWait::eKind::NEXT_FRAME),
                routines.CountWaiting(RoutineWait::eKind::CONDITION));
    ImGui::Separator();
    for (const char* member : OpenMembers)
    {
        // Reading a missing key of a const json is undefined, so the member is tested first.
        if (!dump.contains(member))
            continue;
        ImGui::SetNextItemOpen(true, ImGuiCond_FirstUseEver);
        Tree(member, dump[member]);
    }
    for (const auto& [key, value] : dump.items())
    {
        // key is a std::string, so the pointers in the list are compared by text, not by address.
        // A member new to the dump appears here without a change to the list.
        if (std::find(std::begin(OpenMembers), std::end(OpenMembers), key) == std::end(OpenMembers))
            Tree(key, value);
    }
}

bool DesignerOverlay::DrawTuning()
{
    const RemoteConfig& config = RemoteConfig::GetInstance();
    bool apply = false;
    // Only noted here and carried out after the table, so the walk over config.Lookups() is
    // finished by then and a change typed in this same draw is included.
    if (ImGui::Button("Apply (as a fetch, then reload)"))
        apply = true;
    ImGui::SameLine();
    if (ImGui::Button("Save as remote file"))
    {
        IDataFiles& files = Services::Files();
        message = edits.Save(files, SavedFileName) ? "Saved " + files.PathOf(SavedFileName) + " (run with --remote-file)"
                                                   : "Cannot write " + files.PathOf(SavedFileName);
    }
    ImGui::SameLine();
    if (ImGui::Button("Undo edits"))
        edits.Clear();
    if (!message.empty())
        ImGui::TextWrapped("%s", message.c_str());

    if (ImGui::BeginTable("Tuning", 4, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY | ImGuiTableFlags_Resizable))
    {
        ImGui::TableSetupColumn("key", ImGuiTableColumnFlags_WidthStretch, 2.4f);
        ImGui::TableSetupColumn("now", ImGuiTableColumnFlags_WidthStretch, 0.8f);
        ImGui::TableSetupColumn("from", ImGuiTableColumnFlags_WidthStretch, 0.9f);
        ImGui::TableSetupColumn("edit", ImGuiTableColumnFlags_WidthStretch, 0.8f);
        // Keeps the heading row in view while the keys scroll; it must be set before the first row
        // is drawn.
        ImGui::TableSetupScrollFreeze(0, 1);
        ImGui::TableHeadersRow();
        for (const auto& [key, lookup] : config.Lookups())
        {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(key.c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(lookup.Value.c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(lookup.Source.c_str());
            ImGui::TableNextColumn();
            // A fresh copy for each draw. Set is called only when the field reports a change, so
            // merely showing a value does not record an edit.
            std::string text = edits.TextOf(key, lookup.Value);
            ImGui::SetNextItemWidth(-1.0f);
            // "##" hides the label but leaves it as the field's ID, and the key makes that ID
            // differ from row to row.
            const std::string label = "##" + key;
            if (ImGui::InputTextWithHint(label.c_str(), lookup.Default.c_str(), &text))
                edits.Set(key, text);
            // Refers to the item drawn last, so nothing may be drawn between the edit field and
            // this test.
            if (ImGui::IsItemHovered())
                ImGui::SetTooltip("%s: %s, default %s", key.c_str(), lookup.Kind.c_str(), lookup.Default.c_str());
        }
        // Values of the set-up data are the scene's, not remote: shown, not edited here.
        if (const GameConfigManager* game = GameConfigManager::Instance)
        {
            // Turned into text first so that one loop can draw numbers and flags alike. Without a
            // BonusManager the flag reads "false".
            const std::pair<const char*, std::string> setup[] = {
                {"FreeAddRopeDisableTimeAfterUse", std::to_string(game->FreeAddRopeDisableTimeAfterUse)},
                {"FreeMergeRopesDisableTimeAfterUse", std::to_string(game->FreeMergeRopesDisableTimeAfterUse)},
                {"FreeIncomeDisableTimeAfterUse", std::to_string(game->FreeIncomeDisableTimeAfterUse)},
                {"IsAddNewColorRopeCanShow",
                 BonusManager::Instance != nullptr && BonusManager::Instance->IsAddNewColorRopeCanShow ? "true" : "false"},
                {"RopeReelMaterials", std::to_string(game->RopeReelMaterialsCount()) + " levels"},
            };
            for (const auto& [key, value] : setup)
            {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(key);
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(value.c_str());
                ImGui::TableNextColumn();
                ImGui::TextUnformatted("set-up data");
            }
        }
        ImGui::EndTable();
    }
    if (!apply)
        return false;
    // Written before Apply, so the count is that of the edits about to go in. The message line is
    // already drawn, so this text shows from the next draw.
    message = "Applied " + std::to_string(edits.Count()) + " edited value(s) as a fetch; the scene reloaded";
    edits.Apply(Services::Files());
    return true;
}

void DesignerOverlay::DrawEvents()
{
    eventFilter.Draw("event name");
    if (ImGui::BeginTable("Events", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY | ImGuiTableFlags_Resizable))
    {
        ImGui::TableSetupColumn("time (s)", ImGuiTableColumnFlags_WidthFixed, 60.0f);
        ImGui::TableSetupColumn("event", ImGuiTableColumnFlags_WidthFixed, 190.0f);
        ImGui::TableSetupColumn("record");
        ImGui::TableSetupScrollFreeze(0, 1);
        ImGui::TableHeadersRow();
        for (const AnalyticsLog::Sent& sent : AnalyticsLog::GetInstance().Recent())
        {
            // The last argument turns exceptions off: text that is not JSON gives a value that is
            // no object, so the event has an empty name but can still show its raw record.
            const json record = json::parse(sent.Record, nullptr, false);
            const std::string name = record.is_object() ? record.value("event", std::string()) : std::string();
            // Matches the name alone, not the record's text. An empty filter passes everything.
            if (!eventFilter.PassFilter(name.c_str()))
                continue;
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::Text("%.1f", sent.Seconds);
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(name.c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(sent.Record.c_str());
        }
        ImGui::EndTable();
    }
}

void DesignerOverlay::DrawTestAds()
{
    // Without an ad manager the tab stays empty.
    if (MXAdvertisementManager::Instance == nullptr)
        return;
    TestAdNetwork& network = MXAdvertisementManager::Instance->Network();
    using eMode = TestAdNetwork::eRewardedMode;
    ImGui::TextUnformatted("The next rewarded videos:");
    // RadioButton works on an int, so the mode is converted, offered to the buttons and written
    // back; without a click the same value returns.
    int mode = static_cast<int>(network.RewardedMode);
    const std::pair<const char*, eMode> modes[] = {
        {"finished", eMode::FINISHED}, {"skipped", eMode::SKIPPED}, {"failed", eMode::FAILED}, {"no video", eMode::NONE}};
    for (const auto& [name, value] : modes)
    {
        ImGui::SameLine();
        ImGui::RadioButton(name, &mode, static_cast<int>(value));
    }
    network.RewardedMode = static_cast<eMode>(mode);
    float seconds = static_cast<float>(network.VideoSeconds);
    // Stored only when the slider changes, so a length outside 0.5 to 30 stays as it is until
    // someone moves it.
    if (ImGui::SliderFloat("video length (s)", &seconds, 0.5f, 30.0f, "%.1f"))
        network.VideoSeconds = seconds;
    ImGui::Checkbox("an interstitial is ready when asked", &network.InterstitialAvailable);
    ImGui::Text("Shown so far: %d rewarded, %d interstitials", network.RewardedShown(), network.InterstitialsShown());
}
