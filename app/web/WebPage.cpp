// The page's side of the game: the WebGL2 context, the main loop, touch, mouse and keys, the
// saves on IndexedDB and what the page asks of the game (back, hidden, test commands).
#include "common/WriteBack.h"
#include "dates/Calendar.h"
#include "dates/NumberText.h"
#include "engine/GameObject.h"
#include "render/FramePacer.h"
#include "render/GlFunctions.h"
#include "render/LoadingPicture.h"
#include "render/UiLayout.h"
#include "services/AppServices.h"
#include "state/SceneLayout.h"
#include "uimanager/UIManager.h"
#include "web/WebGame.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

// clang-format off
// The page's half (index.js) sets Module.bullride: its options and what storage gave.
EM_JS(char*, bullride_option, (const char* name), {
    var options = Module['bullride'] || {};
    var value = options[UTF8ToString(name)];
    var text = value == null ? String() : String(value); // null or undefined: no text
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// The save's folder on IndexedDB, loaded before the first scene. Another tab that holds the
// save's lock keeps this one from writing; a storage that cannot be opened is refused.
EM_JS(void, bullride_open_storage, (int refuse), {
    var done = function(code) {
        // The code ends up in Page::storageCode: 0 when the save is loaded and this tab's own, 1
        // when another tab holds the lock, 2 when storage failed. Until it arrives, frame() keeps
        // the loading picture up.
        Module['_bullride_storage_ready'](code);
    };
    var load = function() {
        try {
            if (refuse)
                throw new Error('storage refused by the test');
            // Both calls fail by throwing, which the catch turns into code 2. Errors of the load
            // itself come later, through the callback of syncfs.
            FS.mkdir('/save');
            FS.mount(IDBFS, {}, '/save');
        } catch (e) {
            console.warn('bullride: no storage: ' + e);
            done(2);
            return;
        }
        // With true, syncfs copies from IndexedDB into the file system in memory;
        // bullride_write_back passes false for the other direction. The game must not open the
        // save before this callback, or it would find the folder still empty.
        FS.syncfs(
            true, function(err) {
                if (err)
                    console.warn('bullride: storage refused: ' + err);
                done(err ? 2 : 0);
            });
    };
    if (navigator.storage && navigator.storage.persist)
        navigator.storage.persist().catch(function(){});
    if (!(navigator.locks && navigator.locks.request)) {
        // Without the Web Locks API the load starts directly, and the outcome is 0 or 2, never 1.
        load();
        return;
    }
    navigator.locks.request(
        'bullride-save', {ifAvailable : true}, function(lock) {
            // With ifAvailable the request does not queue: a lock held elsewhere gives null here
            // at once, so the game can start from memory instead of waiting for the other tab to
            // close.
            if (!lock) {
                done(1);
                return undefined;
            }
            load();
            return new Promise(function(){}); // held while the page lives
        });
});

// Copies the files in memory to IndexedDB. It returns before the copy is done; the result comes
// back through bullride_written_back, as 1 for success and 0 for failure, and from there reaches
// WriteBack::finished.
EM_JS(void, bullride_write_back, (), {
    FS.syncfs(
        false, function(err) {
            if (err)
                console.warn('bullride: write-back failed: ' + err);
            Module['_bullride_written_back'](err ? 0 : 1);
        });
});

// The audio contexts under OpenAL, for the page to resume on the first gesture.
EM_JS(void, bullride_share_audio, (), {
    Module['audioContexts'] = function() {
        // The list is built anew on each call, so contexts that OpenAL opens later are found too.
        // Without OpenAL it is empty.
        var out = [];
        if (typeof AL != 'undefined' && AL.contexts)
            for (var k in AL.contexts)
                if (AL.contexts[k] && AL.contexts[k].audioCtx)
                    out.push(AL.contexts[k].audioCtx);
        return out;
    };
});

// When the first frame of the first scene was drawn, after navigation began (start-up).
EM_JS(void, bullride_first_frame, (), {
    if (Module['firstFrameAt'] == null) Module['firstFrameAt'] = performance.now();
});

EM_JS(void, bullride_no_webgl2, (), {
    if (Module['bullrideMissing']) Module['bullrideMissing']('WebGL2');
});

EM_JS(void, bullride_game_over, (), {
    if (Module['bullrideOver'])
        Module['bullrideOver']();
});
// clang-format on

namespace bullride::web {
namespace {

// The mouse goes through the same routing as the fingers, so it takes the lowest long as its id,
// to stand apart from the browser's touch identifiers.
constexpr long kMousePointer = LONG_MIN;
// The drawing scale is capped where a frame would suffer: a phone's 3 costs a software
// rasteriser three times 2's pixels for little to see.
constexpr double kDefaultMaxScale = 2.0;

// The one state shared by the main loop, the input callbacks and the exported functions, which are
// plain functions with no object of their own. It moves through stages: loadingShown, then
// storageCode no longer negative, then game set, then over.
struct Page {
    StderrLog log;
    WebOptions options;
    bool testMode = false;
    double fixedDt = 0.0; // 0: the real frame time
    double maxScale = kDefaultMaxScale;
    bool refuseStorage = false;
    bool tutorialSeen = false;   // a test page starts on a save past its tutorial
    bool clipsScheduled = false; // clip making waits for the next pause between frames
    bool stepping = true;        // false: a test page's frames only draw; `run` steps the game
    int storageCode = -1;        // -1 while IndexedDB loads
    bool loadingShown = false;
    bool over = false;
    // In seconds, unlike workMs, which is in milliseconds.
    double lastFrame = 0.0;
    std::vector<double> workMs; // the step and drawing of each frame, for the bench
    std::unique_ptr<WebGame> game;
    WriteBack writeBack;
    // Holds the last command's answer, because bullride_command hands the page a bare pointer into
    // it.
    std::string reply;
};

Page& page() {
    static Page p;
    return p;
}

// bullride_option allocates its text with malloc on the JavaScript side and gives it away, so it
// is copied and then freed here.
std::string option(const char* name) {
    char* text = bullride_option(name);
    std::string s(text);
    std::free(text);
    return s;
}

// Has to run before storage is opened, since refuseStorage is passed to it. A test page gets a
// fixed seed, a fixed step and a stepped advert clock, so that its runs repeat; without options of
// its own it uses seed 1 and steps of 1/60 s. Any platform other than "ios" counts as Android.
void readOptions(Page& p) {
    const std::string platform = option("platform");
    p.options.host.platform = platform == "ios" ? PlatformKind::Ios : PlatformKind::Android;
    p.testMode = option("test") == "1";
    if (p.testMode) {
        p.options.host.seed = parseNumber<std::uint64_t>(option("seed")).value_or(1);
        p.fixedDt = parseNumber<double>(option("dt")).value_or(1.0 / 60.0);
        if (const auto now = parseIsoLocalTime(option("now")))
            p.options.host.now = *now;
        p.refuseStorage = option("storage") == "refuse";
        p.tutorialSeen = option("tutorialSeen") == "1";
        p.options.host.adverts.clock = ServiceTimeline::Clock::Stepped;
    } else {
        p.options.host.systemClock = true;
        // Microseconds since the page's time origin, mixed with the milliseconds of the calendar
        // clock, so two visits start from different seeds.
        p.options.host.seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0) ^
                              static_cast<std::uint64_t>(emscripten_date_now());
        p.options.host.adverts.clock = ServiceTimeline::Clock::Wall;
    }
    // A value of 8 becomes 4 and 0.5 becomes 1; one that does not parse leaves kDefaultMaxScale in
    // force.
    if (const auto scale = parseNumber<double>(option("maxScale")))
        p.maxScale = std::clamp(*scale, 1.0, 4.0);
}

bool makeContext(Page& p) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = false;
    attrs.depth = true;
    attrs.stencil = true;
    attrs.antialias = false;
    attrs.preserveDrawingBuffer = p.testMode; // a test's screenshot reads the frame shown
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attrs);
    // Handles are positive and errors are zero or negative. The context must be current before
    // gl::load and the first drawing call, as WebGL calls go to whichever context is current.
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        p.log.error("no WebGL2 context");
        bullride_no_webgl2();
        return false;
    }
    std::string missing;
    if (!gl::load(reinterpret_cast<gl::ProcAddressGetter>(emscripten_webgl_get_proc_address),
                  missing)) {
        p.log.error("WebGL2 lacks " + missing);
        return false;
    }
    return true;
}

// The canvas's CSS size and its drawing size at the device's pixel ratio, capped.
struct CanvasSize {
    int cssWidth, cssHeight, drawWidth, drawHeight;
};
// Also resizes the canvas's drawing buffer when needed. For example, 390 by 844 CSS pixels at a
// device ratio of 3 and a cap of 2 are drawn at 780 by 1688.
CanvasSize canvasSize(const Page& p) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    const double scale = std::min(emscripten_get_device_pixel_ratio(), p.maxScale);
    // A canvas not laid out yet measures 0; the floor of 1 keeps zero sizes out of the viewport
    // and the input mapping.
    CanvasSize s{std::max(1, static_cast<int>(std::lround(w))),
                 std::max(1, static_cast<int>(std::lround(h))), 0, 0};
    s.drawWidth = std::max(1, static_cast<int>(std::lround(w * scale)));
    s.drawHeight = std::max(1, static_cast<int>(std::lround(h * scale)));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size("#canvas", &cw, &ch);
    // Setting a canvas's size clears it and reallocates its buffer even when the numbers are the
    // same, so it is done only on a real change.
    if (cw != s.drawWidth || ch != s.drawHeight)
        emscripten_set_canvas_element_size("#canvas", s.drawWidth, s.drawHeight);
    return s;
}

// Called once storageCode is known. It works on a copy of the options, leaving the page's own
// unchanged. On failure p.game stays null, which frame() takes as the sign to stop the loop.
void openGame(Page& p) {
    WebOptions options = p.options;
    options.tutorialSeen = p.tutorialSeen;
    options.storage = p.storageCode == 0   ? Storage::Ours
                      : p.storageCode == 1 ? Storage::Taken
                                           : Storage::Refused;
    // The save lives on IndexedDB when this tab may write it; else a copy in memory is
    // played from (another tab's progress as it was), and nothing is written back.
    if (options.storage == Storage::Ours) {
        options.host.savePath = "/save/save.db";
    } else {
        options.host.savePath = "/memory/save.db";
        p.log.warning(options.storage == Storage::Taken
                          ? "another tab of the game holds the save: progress cannot be saved here"
                          : "the browser refused storage: progress cannot be saved");
    }
    std::string error;
    p.game = WebGame::open(options, p.log, error);
    if (!p.game)
        p.log.error("the game does not start: " + error);
}

// Passes a new commit on to writeBack with its time in seconds, then lets writeBack decide whether
// a copy to IndexedDB starts now. A tab without the save's lock or without storage returns early
// and writes nothing.
void writeBackIfDue(Page& p) {
    if (!p.game || p.storageCode != 0)
        return;
    if (p.game->store().takeCommitted())
        p.writeBack.committed(emscripten_get_now() / 1000.0);
    if (p.writeBack.shouldStart(emscripten_get_now() / 1000.0))
        bullride_write_back();
}

// The order matters: quit comes first so that what it commits is seen, the first writeBackIfDue
// reports that commit, and urgent is set before the second asks again. bullride_written_back does
// not test over, so a further write can still start after the loop is cancelled.
void endGame(Page& p) {
    p.over = true;
    p.game->quit();
    writeBackIfDue(p);
    p.writeBack.urgent();
    writeBackIfDue(p);
    emscripten_cancel_main_loop();
    bullride_game_over();
}

// Between frames (a timeout, not the frame's callback): a few milliseconds of clip making.
void makeClips(void*) {
    Page& p = page();
    // The tests run left to right, so a missing game or missing sound ends the chain before
    // makeSome is reached. Its result decides whether another timeout follows; once it is false
    // the flag is clear and scheduleClips may begin a new chain.
    p.clipsScheduled = p.game && !p.over && p.game->audio() && p.game->audio()->makeSome(4.0);
    if (p.clipsScheduled)
        emscripten_async_call(makeClips, nullptr, 0);
}

// The flag keeps a single chain of timeouts alive, however many frames call this. The game must
// exist, which frame() has made sure of.
void scheduleClips(Page& p) {
    if (p.clipsScheduled || !p.game->audio() || !p.game->audio()->clipsWaiting())
        return;
    p.clipsScheduled = true;
    emscripten_async_call(makeClips, nullptr, 0);
}

void frame() {
    Page& p = page();
    if (p.over)
        return;
    const double now = emscripten_get_now() / 1000.0;
    if (!p.loadingShown) {
        // The first callback only makes the context and draws the loading picture, then returns,
        // so the browser can show the picture before the slow opening of the game blocks the
        // thread.
        if (!makeContext(p)) {
            emscripten_cancel_main_loop();
            return;
        }
        const CanvasSize s = canvasSize(p);
        render::drawLoadingPicture({s.drawWidth, s.drawHeight}, false);
        p.loadingShown = true;
        p.lastFrame = now;
        return;
    }
    if (!p.game) {
        // Storage is still loading: the picture stays, and the next callback looks again.
        if (p.storageCode < 0)
            return;
        openGame(p);
        if (!p.game) {
            emscripten_cancel_main_loop();
            return;
        }

        // The wait for storage must not count as game time. As now was read before the opening,
        // the first step measures 0 seconds before clamping.
        p.lastFrame = now;
    }
    // Measured each frame, so turning the phone or resizing the window needs no event handler.
    const CanvasSize s = canvasSize(p);
    p.game->setSize(s.cssWidth, s.cssHeight, s.drawWidth, s.drawHeight);
    const double dt = p.fixedDt > 0 ? p.fixedDt : render::clampFrameTime(now - p.lastFrame);
    p.lastFrame = now;
    if (p.stepping)
        p.game->step(dt);
    // Tested before drawing, so that a game that has quit is not drawn again.
    if (p.game->quitRequested()) {
        endGame(p);
        return;
    }
    p.game->draw();
    scheduleClips(p);
    writeBackIfDue(p);
    // Counts from the start of the callback, so the first entry also holds the time openGame took.
    const double spent = emscripten_get_now() - now * 1000.0;
    if (p.workMs.empty())
        bullride_first_frame();
    // Bounds the memory of a long session: at 60 frames a second the list is full after about 28
    // minutes. Later frames are not recorded, and "print frames" stops at 100000.
    if (p.workMs.size() < 100000)
        p.workMs.push_back(spent);
}

// The browser's codes name a key by its place on the keyboard, not by the letter it types, so KeyS
// is the same spot on every layout.
std::optional<render::DesktopKey> keyFor(const char* code) {
    const std::string c = code;
    if (c == "Space")
        return render::DesktopKey::Space;
    if (c == "KeyS")
        return render::DesktopKey::S;
    if (c == "Escape" || c == "BrowserBack")
        return render::DesktopKey::Escape;
    if (c == "KeyG")
        return render::DesktopKey::G;
    if (c == "Enter" || c == "NumpadEnter")
        return render::DesktopKey::Enter;
    return std::nullopt;
}

// EM_TRUE keeps the browser from acting on the key itself. Keys the game does not use, and all
// keys before it has started, are left to the browser.
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    Page& p = page();
    const std::optional<render::DesktopKey> key = keyFor(e->code);
    if (!p.game || !key)
        return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN)
        p.game->routing().keyDown(*key, e->repeat);
    else
        p.game->routing().keyUp(*key);
    return EM_TRUE;
}

// Each finger is a pointer of its own, by the browser's identifier.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    Page& p = page();
    if (!p.game)
        return EM_TRUE;
    const render::ViewMapping mapping = p.game->mapping();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change in this event. With two fingers down and
        // one moving, only the moving one is passed on.
        if (!t.isChanged)
            continue;
        using Kind = render::PointerEvent::Kind;
        // A cancelled touch ends as Up like a lifted one; otherwise a finger the system took over
        // would stay pressed in the game.
        const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::Down
                          : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::Move
                                                               : Kind::Up;
        p.game->routing().pointer({kind, static_cast<long>(t.identifier),
                                   mapping.windowToReference({static_cast<float>(t.targetX),
                                                              static_cast<float>(t.targetY)})});
    }
    return EM_TRUE; // no scrolling, zooming or mouse copies of the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    Page& p = page();
    if (!p.game)
        return EM_FALSE;
    using Kind = render::PointerEvent::Kind;
    // Only the main button acts as a finger.
    if ((type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) && e->button != 0)
        return EM_FALSE;
    // Bit 1 is the main button held down: a mouse that merely hovers sends nothing, just as a
    // finger off the glass does.
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && !(e->buttons & 1))
        return EM_FALSE;
    const Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::Down
                      : type == EMSCRIPTEN_EVENT_MOUSEUP ? Kind::Up
                                                         : Kind::Move;
    p.game->routing().pointer(
        {kind, kMousePointer,
         p.game->mapping().windowToReference(
             {static_cast<float>(e->targetX), static_cast<float>(e->targetY)})});
    return EM_TRUE;
}

// The scenario runner's words a test page takes through DevTools.
std::string command(Page& p, const std::string& line) {
    // The words choose the command and the answer is plain text. Failures begin with "error: ", so
    // the caller can tell them from values.
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;)
        w.push_back(word);
    if (!p.game)
        return "error: the game has not started";
    if (w.empty())
        return "error: empty command";
    KeyValueStore& store = p.game->store();
    Engine& engine = p.game->engine();
    if (w[0] == "store" && w.size() >= 5 && w[1] == "set") {
        if (w[3] == "text") {
            // The rest of the line, without the quotes around it.
            std::string text = line.substr(line.find(" text ") + 6);
            // Taking the rest of the line instead of single words keeps the spaces inside: "a b"
            // in quotes is stored as a b. The quotes are dropped only as a pair.
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
                text = text.substr(1, text.size() - 2);
            store.setText(w[2], text);
            return "ok";
        }
        const std::optional<int> v = parseNumber<int>(w[4]);
        if (w[3] != "int" || w.size() != 5 || !v)
            return "error: usage: store set KEY int|text VALUE";
        store.setInt(w[2], *v);
        return "ok";
    }
    if (w[0] == "clock" && w.size() == 3 && w[1].size() >= 2 && w[1][0] == '+') {
        const std::optional<double> n = parseNumber<double>(w[1].substr(1));
        if (!n || *n < 0 || (w[2] != "s" && w[2] != "m" && w[2] != "h"))
            return "error: usage: clock +N s|m|h";
        if (!p.game->services().settableClock())
            return "error: this page reads the real clock";
        // For "clock +2 h", the number after the plus is 2, times 3600, so the clock moves on by
        // 7200 seconds.
        p.game->services().settableClock()->advanceSeconds(*n * (w[2] == "h"   ? 3600.0
                                                                 : w[2] == "m" ? 60.0
                                                                               : 1.0));
        return "ok";
    }
    if (w[0] == "stepping" && w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
        if (!p.testMode)
            return "error: only a test page stops its frames";
        // With the frames no longer stepping, game time moves only through "run", so a test knows
        // exactly how many steps have passed.
        p.stepping = w[1] == "on";
        return "ok";
    }
    if (w[0] == "load" && w.size() == 2) {
        // The number is checked and the scene looked up before loading, so a bad index gives an
        // error and leaves the active scene alone.
        const std::optional<int> scene = parseNumber<int>(w[1]);
        if (!scene || !engine.hasScene(*scene) || !engine.loadSceneImmediately(*scene))
            return "error: there is no scene " + w[1];
        return "ok";
    }
    // run SECONDS: fixed frames at once, drawn only at the end (a ride not waited out).
    if (w[0] == "run" && w.size() == 2) {
        const std::optional<double> s = parseNumber<double>(w[1]);
        if (!s || *s < 0 || *s > 3600 || p.fixedDt <= 0)
            return "error: usage: run SECONDS (a test page)";
        // At steps of 1/60 s, "run 2" makes 120 steps. A quit request ends the loop early, and the
        // next frame() then does the work of endGame. All steps run inside this one call, so the
        // page stands still meanwhile.
        const long frames = std::lround(*s / p.fixedDt);
        for (long i = 0; i < frames && !p.game->quitRequested(); ++i)
            p.game->step(p.fixedDt);
        return "ok";
    }
    if (w[0] == "print" && w.size() == 4 && w[1] == "store" && w[2] == "int")
        return std::to_string(store.getInt(w[3]));
    if (w[0] == "print" && w.size() == 4 && w[1] == "store" && w[2] == "text")
        return store.getText(w[3]);
    if (w[0] == "print" && w.size() == 2 && w[1] == "scene")
        return std::to_string(engine.activeSceneIndex());
    if (w[0] == "print" && w.size() == 3 && w[1] == "active")
        return engine.findByName(w[2]) ? "1" : "0";
    if (w[0] == "print" && w.size() == 3 && w[1] == "text") {
        GameObject* o = engine.findByName(w[2]);
        UIText* t = o ? o->get<UIText>() : nullptr;
        return t ? t->text : "error: no active text " + w[2];
    }
    // Where an active object of the UI lies on the page, in CSS pixels: what a test touches.
    if (w[0] == "where" && w.size() == 2) {
        const render::ViewMapping m = p.game->mapping();
        // The first node of that name in layout order is the one answered for.
        for (const render::UiNode& n : render::layoutUi(engine)) {
            if (n.object->name() != w[1])
                continue;
            const glm::vec2 d = m.referenceToDrawable(
                {n.area.x + n.area.width / 2.0f, n.area.y + n.area.height / 2.0f});
            const float x =
                d.x * static_cast<float>(m.windowWidth) / static_cast<float>(m.drawableWidth);
            // Drawing coordinates count up from the bottom and the page's count down from the top.
            // With 1688 drawing pixels over 844 CSS pixels, a height of 422 gives (1688 - 422) *
            // 844 / 1688 = 633.
            const float y = (static_cast<float>(m.drawableHeight) - d.y) *
                            static_cast<float>(m.windowHeight) /
                            static_cast<float>(m.drawableHeight);
            return std::to_string(x) + " " + std::to_string(y);
        }
        return "error: nothing shown is called " + w[1];
    }
    if (w[0] == "print" && w.size() == 2 && w[1] == "bar") {
        UIManager* ui = UIManager::Instance();
        return ui && ui->healthBar ? std::to_string(ui->healthBar->fillAmount())
                                   : "error: no health bar";
    }
    if (w[0] == "print" && w.size() == 2 && w[1] == "screens") {
        std::string shown;
        if (UIManager* ui = UIManager::Instance())
            for (GameObject* screen : ui->allScreens)
                if (screen && screen->activeSelf())
                    shown += (shown.empty() ? "" : ",") + screen->name();
        return shown;
    }
    // print work FROM: the milliseconds of step and drawing of each frame since frame FROM.
    if (w[0] == "print" && w.size() == 3 && w[1] == "work") {
        // A test can read "print frames" first and pass that count as FROM, to get only the frames
        // that follow.
        const std::size_t from = parseNumber<std::size_t>(w[2]).value_or(0);
        std::string out;
        for (std::size_t i = from; i < p.workMs.size(); ++i)
            out += (out.empty() ? "" : " ") + std::to_string(p.workMs[i]);
        return out.empty() ? "none" : out;
    }
    if (w[0] == "print" && w.size() == 2 && w[1] == "frames")
        return std::to_string(p.workMs.size());
    if (w[0] == "print" && w.size() == 2 && w[1] == "saves")
        return store.savesProgress() ? "1" : "0";
    return "error: unknown command: " + line;
}

} // namespace
} // namespace bullride::web

extern "C" {

// Only stores the code; the game is opened by the next frame(), inside the main loop and with the
// context ready.
EMSCRIPTEN_KEEPALIVE void bullride_storage_ready(int code) {
    bullride::web::page().storageCode = code;
}

// 1 once the first scene has started.
EMSCRIPTEN_KEEPALIVE int bullride_started() {
    return bullride::web::page().game ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void bullride_written_back(int ok) {
    using namespace bullride::web;
    Page& p = page();
    // False means this copy failed: either writeBack has given up, and the store is told to
    // refuse, or another attempt is to come. The closing call of writeBackIfDue starts that
    // attempt, or a write for commits made meanwhile, once writeBack finds it due.
    if (!p.writeBack.finished(ok != 0, emscripten_get_now() / 1000.0)) {
        if (p.writeBack.refused()) {
            p.log.warning("the browser refused to keep the save: progress cannot be saved");
            if (p.game)
                p.game->store().refuse();
        } else {
            p.log.warning("the save was not written back; trying again");
        }
    }
    bullride::web::writeBackIfDue(p);
}

// The page was hidden (another tab, a locked phone) or is going away: a ride pauses and the
// save is written back at once.
EMSCRIPTEN_KEEPALIVE void bullride_page_hidden() {
    using namespace bullride::web;
    Page& p = page();
    if (!p.game || p.over)
        return;
    // Browsers hold back animation frames in a hidden tab, so nothing here can wait for the next
    // frame(). The ride is paused first, so the commit that follows includes whatever the pause
    // changed in the store.
    p.game->pageHidden();
    p.game->store().commitFrame();
    if (p.game->store().takeCommitted())
        p.writeBack.committed(emscripten_get_now() / 1000.0);
    p.writeBack.urgent();
    writeBackIfDue(p);
}

// The browser's back (gesture or button): the phone's back button.
EMSCRIPTEN_KEEPALIVE void bullride_back() {
    using namespace bullride::web;
    Page& p = page();
    if (!p.game || p.over)
        return;
    // Down and up are sent as a pair, since no release event will follow and the key would
    // otherwise stay held.
    p.game->routing().keyDown(bullride::render::DesktopKey::Escape, false);
    p.game->routing().keyUp(bullride::render::DesktopKey::Escape);
}

EMSCRIPTEN_KEEPALIVE const char* bullride_command(const char* line) {
    using namespace bullride::web;
    Page& p = page();
    // The returned pointer is valid until the next command replaces the reply, so the page has to
    // copy the text before sending another. A null line is treated as an empty command.
    p.reply = command(p, line ? line : "");
    return p.reply.c_str();
}
}

int main() {
    using namespace bullride::web;
    Page& p = page();
    readOptions(p);
    // Keys are taken from the window because a canvas receives them only while it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_touchstart_callback("#canvas", nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback("#canvas", nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback("#canvas", nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback("#canvas", nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback("#canvas", nullptr, EM_FALSE, onMouse);
    // Listens on the window, so a drag released outside the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback("#canvas", nullptr, EM_FALSE, onMouse);
    bullride_share_audio();
    bullride_open_storage(p.refuseStorage ? 1 : 0);
    // A rate of 0 follows the browser's animation frames. With false the call returns and main
    // ends, but the runtime stays alive for the callbacks, and so does the static Page.
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
