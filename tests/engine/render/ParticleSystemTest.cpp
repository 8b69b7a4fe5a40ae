/*
 * Writes particle descriptions as property lists, loads them and checks emission counts, lifetimes
 * and drawn pixels over simulated frames. The helpers at the top build such a file, including a
 * picture that is encoded as PNG, compressed with gzip and turned into base64 text. The tests
 * advance time in steps of a sixtieth of a second, so counts follow from the described rate and
 * duration. Some tests seed the shared random source before any particle is emitted, to make runs
 * repeatable.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "tests/support/GLTestFixture.h"

namespace rendertest {
namespace {
using eng::ParticleSystem;

std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes form a 24-bit group that is cut into four 6-bit indices. Missing bytes count
        // as zero and their characters become '=': the single byte 0xff gives "/w==".
        uint32_t v = bytes[i] << 16;
        if (i + 1 < bytes.size()) v |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
        // Breaks the text after 76 characters; with the line break a full line takes 77.
        // Characters come in fours and 76 is a multiple of four, so the test cannot step over the
        // mark. The loader therefore has to cope with line breaks inside the data.
        if (out.size() % 77 == 76) out += '\n';
    }
    return out;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& bytes) {
    z_stream s{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&s, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest possible result, so a single deflate call with Z_FINISH can
    // complete the stream.
    std::vector<uint8_t> out(deflateBound(&s, bytes.size()) + 32);
    s.next_in = const_cast<Bytef*>(bytes.data());
    s.avail_in = static_cast<uInt>(bytes.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // The buffer was sized for the worst case; it is cut to the bytes really written.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

std::string entry(const std::string& key, double value) {
    // std::to_string writes six decimals, so 100 becomes "100.000000". The test that edits the
    // finished text searches for exactly this form.
    return "<key>" + key + "</key><real>" + std::to_string(value) + "</real>";
}

// A still emitter at the node's origin: red particles of 20 points that
// live five seconds, 100 at most, so 20 a second.
std::string description(const std::string& extra) {
    // The extra text goes into the dictionary as it is, so it must consist of complete key and
    // value pairs.
    std::string d = entry("maxParticles", 100) + entry("particleLifespan", 5) + entry("duration", 1) +
                    entry("startParticleSize", 20) + entry("finishParticleSize", -1) + entry("startColorRed", 1) +
                    entry("startColorGreen", 0) + entry("startColorBlue", 0) + entry("startColorAlpha", 1) +
                    entry("finishColorRed", 1) + entry("finishColorGreen", 0) + entry("finishColorBlue", 0) +
                    entry("finishColorAlpha", 1) + entry("blendFuncSource", 770) +
                    entry("blendFuncDestination", 771) + entry("emitterType", 0) + entry("speed", 0) +
                    entry("angle", 90) + entry("angleVariance", 360) + extra;
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + d + "</dict></plist>";
}

class ParticleSystemTest : public GLTest {
protected:
    std::string withEmbeddedImage() {
        // White leaves the particle colour unchanged when the two are multiplied, so the squares
        // show the described red.
        const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        image->initWithRawData(white, 2, 2);
        const std::string data = base64(gzip(image->encode(eng::Image::Format::Png)));
        const std::string path = m_dir.file("fire.plist");
        // No fire.png is written here, so the picture has to come from the embedded data.
        testsupport::writeFile(path, description("<key>textureFileName</key><string>fire.png</string>"
                                                 "<key>textureImageData</key><string>" + data + "</string>"));
        return path;
    }
};

TEST_F(ParticleSystemTest, EmitsTheDescribedCountOverItsDurationThenRemovesItself) {
    eng::Random::shared().seed(7);
    eng::Scene* scene = runScene();
    ParticleSystem* system = ParticleSystem::create(withEmbeddedImage());
    ASSERT_NE(system, nullptr);
    // 100 particles over a life of 5 seconds: 20 a second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 20);
    system->setAutoRemoveOnFinish(true);
    system->setPosition(100, 100);
    scene->addChild(system);
    stepFrames(30);
    // 30 frames are half a second: 0.5 * 20 = 10 particles. After a full second there are 20 and
    // the emitter stops.
    EXPECT_EQ(system->getEmittedCount(), 10u);
    EXPECT_TRUE(system->isActive());
    stepFrames(30);
    EXPECT_EQ(system->getEmittedCount(), 20u);
    EXPECT_FALSE(system->isActive());
    stepFrames(60);
    EXPECT_EQ(system->getEmittedCount(), 20u) << "nothing after the duration";
    // Two seconds have passed and each particle lives five, so all 20 are still there.
    EXPECT_EQ(system->getParticleCount(), 20u);
    // The embedded image is the texture: opaque red squares at the emitter.
    EXPECT_TRUE(colorNear(pixelAt(100, 100), eng::Color4B{255, 0, 0, 255}));
    // A particle 20 wide reaches 10 units from its centre, up to y 110, so this point stays black.
    EXPECT_TRUE(colorNear(pixelAt(100, 115), eng::Color4B{0, 0, 0, 255}));
    // Keeps the system alive after it has removed itself from the scene, so that it can still be
    // asked for its state.
    eng::RefPtr<ParticleSystem> held(system);
    // This leads to second 7; the last particles, emitted by second 1, are gone by second 6.
    stepFrames(5 * 60);
    EXPECT_EQ(held->getParticleCount(), 0u);
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereTheyWereEmittedWhenTheEmitterMoves) {
    struct Case {
        ParticleSystem::PositionType type;
        int redAtX;
    } cases[] = {{ParticleSystem::PositionType::Free, 100}, {ParticleSystem::PositionType::Grouped, 300}};
    const std::string path = withEmbeddedImage();
    for (const Case& c : cases) {
        eng::Scene* scene = runScene();
        ParticleSystem* system = ParticleSystem::create(path);
        system->setPositionType(c.type);
        system->setPosition(100, 100);
        scene->addChild(system);
        // A full second, the whole duration: nothing is emitted after the move, and what is drawn
        // then are the old particles.
        stepFrames(60);
        system->setPosition(300, 100);
        drawFrame();
        EXPECT_TRUE(colorNear(pixelAt(c.redAtX, 100), eng::Color4B{255, 0, 0, 255})) << c.redAtX;
        // The other of the two places: 400 - 100 = 300 and 400 - 300 = 100. It must be black, so
        // the particles are not in both.
        EXPECT_TRUE(colorNear(pixelAt(400 - c.redAtX, 100), eng::Color4B{0, 0, 0, 255})) << c.redAtX;
        // Clears the director's state, so that the next case starts without this scene.
        eng::Director::shared()->reset();
    }
}

TEST_F(ParticleSystemTest, BadDescriptionsAreLoggedAndGiveNull) {
    eng::LogCapture log;
    EXPECT_EQ(ParticleSystem::create(m_dir.file("none.plist")), nullptr);
    testsupport::writeFile(m_dir.file("empty.plist"), "<plist><dict></dict></plist>");
    // The file can be read but lacks the particle count, and the log has to name the missing key.
    EXPECT_EQ(ParticleSystem::create(m_dir.file("empty.plist")), nullptr);
    EXPECT_TRUE(log.contains("none.plist"));
    EXPECT_TRUE(log.contains("maxParticles"));
    // A broken embedded image still gives a system, drawn untextured.
    testsupport::writeFile(m_dir.file("broken.plist"),
                           description("<key>textureImageData</key><string>AAAA</string>"));
    EXPECT_NE(ParticleSystem::create(m_dir.file("broken.plist")), nullptr);
    EXPECT_TRUE(log.contains("embedded particle image"));
}

// Values a description cannot mean: a count too big to allocate is cut
// down, a colour that is not a number draws as zero.
TEST_F(ParticleSystemTest, HugeCountsAreCutAndColoursThatAreNotNumbersDrawAsZero) {
    eng::LogCapture log;
    std::string text = description("");
    const std::string count = "<key>maxParticles</key><real>100.000000</real>";
    // If the searched text were absent, find would give npos and replace would throw, so a change
    // in how entry writes numbers cannot pass unnoticed.
    text.replace(text.find(count), count.size(), "<key>maxParticles</key><integer>2147483647</integer>");
    const std::string red = "<key>startColorGreen</key><real>0.000000</real>";
    // Makes the green part of the start colour not a number; the finish colour keeps its proper
    // zero.
    text.replace(text.find(red), red.size(), "<key>startColorGreen</key><real>nan</real>");
    testsupport::writeFile(m_dir.file("huge.plist"), text);
    eng::Random::shared().seed(7);
    eng::Scene* scene = runScene();
    ParticleSystem* system = ParticleSystem::create(m_dir.file("huge.plist"));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 10000u);
    EXPECT_TRUE(log.contains("maxParticles 2147483647; 10000 are kept"));
    system->setPosition(100, 100);
    scene->addChild(system);
    stepFrames(2);
    EXPECT_GT(system->getParticleCount(), 0u);
    // Pure red means that green was drawn as 0; had it become full green, the square would be
    // yellow. This description has no embedded picture, so the squares are drawn untextured.
    EXPECT_TRUE(colorNear(pixelAt(100, 100), eng::Color4B{255, 0, 0, 255}));
}

}  // namespace
}  // namespace rendertest
