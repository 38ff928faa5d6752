/*
 * Checks how the engine fits advert reports and full-screen adverts into its frame. A small
 * service holds a real report queue and a flag for covering the screen; tests post reports or set
 * the flag, run frames and read the order of events from a shared journal. The constructor
 * replaces the fixture's engine with one that has this service and loads scene 1, so a test begins
 * with the object and its timed step in place.
 */
#include "support/EngineFixture.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "services/AdvertService.h"
#include "services/ReportQueue.h"

#include <memory>
#include <string>
#include <vector>

namespace bullride {
namespace {

using testing::EngineFixture;

// Only the two things the engine asks of a service: its reports, and whether it covers the
// screen.
class QueueOnlyService : public AdvertService {
public:
    // Ends the test run if the engine asks for an ad network itself.
    PrimaryAdService& primary() override { std::abort(); }
    FallbackAdService& fallback() override { std::abort(); }
    std::size_t deliverReports() override { return queue.deliver(); }
    bool coversScreen() const override { return covers; }
    ReportQueue queue;
    bool covers = false;
};

class Stepper : public Component {
    BULLRIDE_COMPONENT(Stepper)
public:
    explicit Stepper(std::vector<std::string>& journal) : journal_(journal) {}
    void update(float dt) override {
        journal_.push_back("update");
        seen += dt;
    }
    float seen = 0.0f;

private:
    std::vector<std::string>& journal_;
};

class EngineAdvertsTest : public EngineFixture {
protected:
    EngineAdvertsTest() {
        Services s = services.services();
        s.adverts = &ads;
        // The engine gets its services as it is built, so the adverts pointer has to be set
        // before.
        engine = std::make_unique<Engine>(s);
        engine->registerScene(1, [this](Engine& e) {
            GameObject& o = e.create("Stepper");
            stepper = o.add<Stepper>(journal);
            e.scheduler().after(*stepper, 0.05, [this] { journal.push_back("timed step"); });
        });
        engine->registerScene(2, [this](Engine&) { journal.push_back("scene 2 built"); });
        engine->loadSceneImmediately(1);
    }
    QueueOnlyService ads;
    std::vector<std::string> journal;
    Stepper* stepper = nullptr;
};

TEST_F(EngineAdvertsTest, ReportsComeAfterTheFramesStepsAndBeforeARequestedSceneLoad) {
    frames(2); // the timed step is due in the third frame
    journal.clear();
    // The report asks for scene 2 while scene 1 is active; the load waits for the end of the same
    // frame, so its entry comes last.
    ads.queue.post([this] {
        journal.push_back("report sees scene " + std::to_string(engine->activeSceneIndex()));
        engine->loadScene(2);
    });
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "timed step", "report sees scene 1",
                                                 "scene 2 built"}));
}

TEST_F(EngineAdvertsTest, UnderAFullScreenVideoTheGameStandsStillButReportsStillArrive) {
    frames(1);
    const double scaled = engine->scaledTime();
    const double unscaled = engine->unscaledTime();
    journal.clear();
    ads.covers = true;
    ads.queue.post([this] { journal.push_back("report"); });
    frames(30);
    EXPECT_EQ(journal, std::vector<std::string>{"report"}) << "no update, no timed step";
    EXPECT_EQ(engine->scaledTime(), scaled);
    EXPECT_EQ(engine->deltaTime(), 0.0f);
    EXPECT_NEAR(engine->unscaledTime(), unscaled + 0.5, 1e-9);

    ads.covers = false;
    // One frame ran before the video and the 30 under it added no scaled time, so the 0.05 s step
    // falls due in the second of these three (3/60 s).
    frames(3);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"report", "update", "update", "timed step", "update"}));
}

} // namespace
} // namespace bullride
