// chompcity: parses the command line, opens the store and the log in the data directory, and runs
// the game loop: windowed (SDL window, renderer, input) or headless at a fixed step.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>

#include <SDL.h>

#include "CommandLine.h"
#include "Showcase.h"
#include "autoplay/MatchRunner.h"
#include "core/GameLanguage.h"
#include "data/AccessSave.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/VumSave.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/net/HttpService.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedLoop.h"
#include "engine/render/JoystickOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/services/DatabaseAnalytics.h"
#include "engine/services/DatabaseAttribution.h"
#include "engine/services/DesktopAdService.h"
#include "engine/services/DesktopMessaging.h"
#include "engine/services/DesktopNotificationService.h"
#include "engine/services/DesktopRemoteConfig.h"
#include "engine/services/DesktopReviewService.h"
#include "engine/services/DesktopShareService.h"
#include "engine/services/DesktopSocialService.h"
#include "engine/services/EventTable.h"
#include "engine/services/FrameService.h"
#include "engine/services/NoAdService.h"
#include "engine/services/PlatformNotifier.h"
#include "engine/store/DataDirLock.h"
#include "engine/store/KeyValueStore.h"
#include "match/hud/FocusPause.h"

namespace {

void startShowcase(engine::Engine& engine) {
    registerShowcase(engine);
    engine.loadScene("Showcase");
}

// A bot's or a headless match: the level asked for, else the highest level reached.
MatchOptions matchOptions(const CommandLine& cli, bool headless) {
    MatchOptions o;
    o.Level = cli.level > 0 ? cli.level : std::max(1, GameModels::GetGameData().MaxLevel);
    o.MultiPlayerMap = cli.multiplayer ? (cli.map > 0 ? cli.map : 1) : 0;
    // Headless nobody holds the stick: the bot plays.
    o.Autoplay = cli.autoplay || headless;
    o.Headless = headless;
    o.MaxFrames = cli.frames;
    return o;
}

std::string databasePath(const std::string& dataDir) {
    return dataDir + "/chompcity.db";
}

// Analytics and attribution events go to their table in the game's database, and so do the
// notifications; remote configuration comes over HTTP from the address set in the store; the
// review is the desktop's own panel; the social network's activations are counted in the store; web
// requests run on the HTTP worker (made here, before any frame, so no module is added while the
// frame walks them).
void installServices(engine::Engine& engine) {
    engine::net::HttpService::of(engine);
    const std::string db = databasePath(engine.config().dataDir);
    auto table = std::make_shared<engine::EventTable>(db);
    engine.setService<engine::AnalyticsService>(std::make_shared<engine::DatabaseAnalytics>(table));
    engine.setService<engine::AttributionService>(std::make_shared<engine::DatabaseAttribution>(table));
    engine.setService<engine::RemoteConfigService>(std::make_shared<engine::DesktopRemoteConfig>(
        engine, engine::DesktopRemoteConfig::Settings::fromPrefs()));
    engine.setService<engine::MessagingService>(std::make_shared<engine::DesktopMessaging>(engine));
    engine.setService<engine::SocialService>(std::make_shared<engine::DesktopSocialService>(engine));
    auto review = std::make_shared<engine::DesktopReviewService>(
        engine, engine::ReviewPanelText{"Enjoying Chomp City?"});
    engine.setService<engine::ReviewService>(review);
    engine::FrameService::drive(engine, review);
    try {
        auto notifications = std::make_shared<engine::DesktopNotificationService>(
            std::make_shared<engine::NotificationTable>(db), engine::makePlatformNotifier("Chomp City"));
        notifications->showUnseenInGame(engine::platformShowsUnseenInGame());
        engine.setService<engine::NotificationService>(notifications);
        engine::FrameService::drive(engine, notifications);
    } catch (const std::exception& e) {
        engine::logError("chompcity: no notifications this run: ", e.what());
    }
}

// Ads: house ads drawn over the game; none with --no-ads or the development setting "dev_no_ads" = 1.
void installAds(engine::Engine& engine, bool noAds) {
    if (noAds || engine::Prefs::getInt("dev_no_ads") == 1)
        engine::AdService::install(engine, std::make_shared<engine::NoAdService>());
    else
        engine::AdService::install(engine, std::make_shared<engine::DesktopAdService>());
}

// Prints a read-only listing of the database, one line a row; a read error goes to stderr (exit 1).
template <class Row, class Print>
int printRows(const std::vector<Row>& rows, const std::string& error, const char* what, Print print) {
    for (const Row& row : rows) print(row);
    std::cout.flush();
    if (!error.empty()) {
        std::cerr << "chompcity: cannot read the " << what << ": " << error << "\n";
        return 1;
    }
    return 0;
}

// One line per notification the game holds: due time (local), channel, title, text, and whether it
// is on display already.
int listNotifications(const std::string& dataDir) {
    std::string error;
    auto rows = engine::NotificationTable::readAll(databasePath(dataDir), &error);
    return printRows(rows, error, "notifications", [](const engine::StoredNotification& n) {
        std::cout << engine::formatLocalTime(n.due) << '\t' << n.channel << '\t' << n.title << '\t' << n.text
                  << (n.displayed ? "\tdisplayed" : "") << '\n';
    });
}

// One line per stored event: time, event, parameter, value (tab-separated), attribution ones marked.
int dumpAnalytics(const std::string& dataDir) {
    std::string error;
    auto rows = engine::EventTable::readAll(databasePath(dataDir), &error);
    return printRows(rows, error, "analytics events", [](const engine::AnalyticsEvent& e) {
        std::cout << e.time << '\t' << e.name << '\t' << e.parameter << '\t' << e.value
                  << (e.attribution ? "\tattribution" : "") << '\n';
    });
}

// --monster N: equipped for this run and the next, bought at step 0 if not owned. Monster 0 is
// bought first, as every save owns it, so that the first-run defaults equip nothing else.
void equipMonster(int id) {
    VumSave::WriteBatch batch;
    DinoModels::Buy(0);
    DinoModels::Buy(id);
    DinoModels::Equip(id);
}

// The scene the game boots in: the save, the first-run defaults, then the menu.
const char* const kBootScene = "Splash";

// Straight into a campaign level (--level N in the window); the result popups lead on from there.
void playLevel(engine::Engine& engine, int level) {
    MatchRunner::SelectCampaignLevel(level);
    MatchRunner::EnterGameScene(engine);
}

void printStats(const CommandLine& cli, const engine::FrameStats& stats, const engine::Renderer* renderer) {
    if (!cli.stats) return;
    std::cout << "chompcity: " << stats.report();
    if (renderer) {
        const engine::RenderTotals& t = renderer->totals();
        auto perFrame = [&](long total) { return t.frames ? (total + t.frames / 2) / t.frames : 0; };
        std::cout << "; draw calls " << perFrame(t.drawCalls) << " a frame (max " << t.maxDrawCalls
                  << "), meshes " << perFrame(t.instances) << ", triangles " << perFrame(t.triangles)
                  << ", sun's map drawn in " << t.shadowFrames << " frames (the still city's in "
                  << t.stillMapFrames << "); quality "
                  << engine::RenderQuality::name(renderer->quality().tier);
    }
    std::cout << std::endl;
}

// The system's preferred locales, most preferred first ("zh_CN", "en"); none when it cannot tell.
std::vector<std::string> preferredLocales() {
    std::vector<std::string> out;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = list; l->language; ++l)
            out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
        SDL_free(list);
    }
    return out;
}

// The drawing tier: --quality (kept as the setting "quality"), else the stored one; "auto" or none
// lets the renderer pick from the GPU.
std::optional<engine::QualityTier> qualityTier(const CommandLine& cli) {
    if (!cli.quality.empty()) engine::Prefs::setString("quality", cli.quality);
    return engine::RenderQuality::parse(engine::Prefs::getString("quality"));
}

// The stored int "render_scale" (25 to 100, percent of the window's pixels) overrides the tier's
// view size; 0 or none keeps it.
void applyRenderScale(engine::Renderer& renderer) {
    const int percent = engine::Prefs::getInt("render_scale");
    if (percent <= 0) return;
    engine::RenderQuality q = renderer.quality();
    q.resolutionScale = static_cast<float>(std::clamp(percent, 25, 100)) / 100.0f;
    renderer.setQuality(q);
    engine::log("renderer: view at ", static_cast<int>(q.resolutionScale * 100.0f + 0.5f),
                "% (render_scale)");
}

// Everything a windowed run holds, on the heap: in the browser its frames go on after main returns.
// The window outlives the engine: the renderer's GL objects die with the engine first.
struct WindowedRun {
    CommandLine cli;
    std::shared_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;
    std::unique_ptr<MatchRunner> match;
    std::shared_ptr<engine::WindowedLoop> loop;

    // After the last frame: the frame-time report and an autoplay match's summary line.
    int finish(int rc) {
        printStats(cli, loop->stats(), renderer);
        if (match) {
            match->CallOff();  // the frames ran out first
            std::cout << match->Summary().Line() << std::endl;
        }
        return rc;
    }
};

int runWindowed(const CommandLine& cli, const std::string& contentDir, const std::string& dataDir,
                uint64_t seed, const engine::RunOptions& options) {
    auto run = std::make_shared<WindowedRun>();
    run->cli = cli;
    try {
        engine::WindowConfig wc;
        wc.title = "Chomp City";
        wc.allowOffscreen = !cli.screenshot.empty();  // a screenshot needs no display
        wc.msaaSamples = 0;  // the renderer multisamples its own view when the tier wants it
        run->window = std::make_shared<engine::Window>(wc);
    } catch (const std::runtime_error& e) {
        engine::logError("chompcity: ", e.what());
        return 1;
    }
    run->engine = std::make_unique<engine::Engine>(engine::EngineConfig{contentDir, dataDir, seed, false});
    engine::Engine& engine = *run->engine;
    engine::log("chompcity: seed ", seed, ", data in ", dataDir);
    engine.setService(run->window);
    engine.setService<engine::ShareService>(std::make_shared<engine::DesktopShareService>());
    installServices(engine);
    installAds(engine, cli.noAds);
    engine::Input::of(engine);
    AccessSave::ApplyAll();  // after the input: the joystick's place is one of them
    FocusPause::Install();
    run->renderer = &engine.addModule(std::make_unique<engine::Renderer>(run->window, qualityTier(cli)));
    applyRenderScale(*run->renderer);
    run->renderer->warmUp(engine);
    engine.addModule(std::make_unique<engine::JoystickOverlay>(run->window->isGles()));
    if (cli.showcase) {
        startShowcase(engine);
    } else if (cli.autoplay) {
        run->match = std::make_unique<MatchRunner>(engine, matchOptions(cli, false));
        if (run->match->Finished()) {  // the level could not be set up
            std::cout << run->match->Summary().Line() << std::endl;
            return run->match->Summary().ExitCode();
        }
    } else if (cli.multiplayer) {
        MatchRunner::SelectMultiPlayerMap(cli.map > 0 ? cli.map : 1);
        MatchRunner::EnterGameScene(engine);
    } else if (cli.level > 0) {
        playLevel(engine, cli.level);
    } else {
        engine.loadScene(kBootScene);
    }
    run->loop = std::make_shared<engine::WindowedLoop>(engine, *run->window, options);
    return engine::runWindowed(run->loop, [run](int rc) { return run->finish(rc); });
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = CommandLine::parse(args, cli)) {
        std::cerr << "chompcity: " << *error << "\n";
        return 2;
    }
    if (cli.help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    std::string dataDir = cli.dataDir.empty() ? CommandLine::defaultDataDir() : cli.dataDir;
    std::string contentDir = cli.contentDir.empty() ? std::string(CHOMP_CONTENT_DIR) : cli.contentDir;
    if (cli.analyticsDump) return dumpAnalytics(dataDir);  // reads only: no directory, log or window
    if (cli.notifications) return listNotifications(dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "chompcity: cannot create data directory " << dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    // A second program on the same save would overwrite the first one's progress with its own.
    const engine::DataDirLock dataLock(dataDir);
    if (!dataLock.held()) {
        std::cerr << "chompcity: the game is already running with the data in " << dataDir << " ("
                  << dataLock.path() << " is held); close it first\n";
        return 1;
    }
    engine::Log::setFile(dataDir + "/chompcity.log");
    try {
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>(databasePath(dataDir)));
        if (cli.remoteConfigGiven) {
            engine::Prefs::setString(engine::DesktopRemoteConfig::kUrlKey, cli.remoteConfig);
            engine::log("chompcity: remote configuration from ",
                        cli.remoteConfig.empty() ? std::string("nowhere") : cli.remoteConfig);
        }
        if (cli.monster >= 0) equipMonster(cli.monster);
        GameLanguage::SetStringsDir(contentDir + "/Strings");
        GameLanguage::Start(cli.language, preferredLocales());
        uint64_t seed = cli.seedGiven ? cli.seed : std::random_device{}();
        engine::RunOptions run;
        run.frames = cli.frames;
        run.screenshotPath = cli.screenshot;
        run.uncapped = cli.noFrameCap;
        run.finishFrames = cli.stats;

        if (cli.headless) {
            engine::Engine engine({contentDir, dataDir, seed, true});
            engine::log("chompcity: seed ", seed, ", data in ", dataDir, ", headless");
            installServices(engine);
            installAds(engine, cli.noAds);
            engine::Input::of(engine);  // the null input: only synthetic events
            AccessSave::ApplyAll();
            if (cli.showcase) {
                startShowcase(engine);
                if (run.frames < 0) run.frames = 1;
                engine::HeadlessLoop loop(engine, run);
                int rc = loop.run();
                printStats(cli, loop.stats(), nullptr);
                return rc;
            }
            return MatchRunner::RunAndPrint(engine, matchOptions(cli, true));
        }

        return runWindowed(cli, contentDir, dataDir, seed, run);
    } catch (const engine::ContentError& e) {
        engine::logError("chompcity: bad content: ", e.what());
        return 1;
    } catch (const std::exception& e) {
        engine::logError("chompcity: ", e.what());
        return 1;
    }
}
