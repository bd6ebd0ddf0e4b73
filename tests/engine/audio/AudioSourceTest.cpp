// Sound sources against the recording mixer: what plays, how loud, and for how long in game time.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/core/World.h"
#include "scenes/audio/GeneratedSounds.h"

using namespace engine;

namespace {

// Each test gets a fresh world, a recording mixer and one source. The mixer is installed before
// the source is created.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto m = std::make_unique<NullAudioMixer>();
        // The address is kept before ownership moves into AudioMixer; this pointer owns nothing
        // and serves only to read the recorded voices.
        mixer = m.get();
        AudioMixer::Set(std::move(m));
        source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override { AudioMixer::Set(nullptr); }

    World world;
    NullAudioMixer* mixer = nullptr;
    AudioSource* source = nullptr;
};

} // namespace

TEST_F(AudioFixture, OneShotsOverlapAtScaleTimesVolume) {
    const AudioClipPtr click = scenes::GeneratedSounds::Click();
    source->SetVolume(0.75f);
    source->PlayOneShot(click, 0.75f);
    source->PlayOneShot(click, 0.5f);
    ASSERT_EQ(mixer->Voices().size(), 2u);
    // A voice's volume is the source's volume times the shot's scale: 0.75 * 0.75 = 0.5625, and
    // 0.75 * 0.5 = 0.375 for the second.
    EXPECT_FLOAT_EQ(mixer->Voices()[0].volume, 0.5625f);
    EXPECT_FLOAT_EQ(mixer->Voices()[1].volume, 0.375f);
    EXPECT_EQ(source->ActiveOneShots(), 2);
    // One-shots are counted apart; playing them doesn't make the source itself count as playing.
    EXPECT_FALSE(source->IsPlaying());

    source->SetVolume(0.5f); // running one-shots follow the source
    // The scale of 0.75 is remembered and multiplied again: 0.5 * 0.75 = 0.375.
    EXPECT_FLOAT_EQ(mixer->Voices()[0].volume, 0.375f);
    // The extra hundredth of a second carries the clock past the end of the clip.
    world.Step(static_cast<float>(click->Length()) + 0.01f);
    EXPECT_EQ(source->ActiveOneShots(), 0);
}

TEST_F(AudioFixture, ClipPlaysFromTheStartAndStops) {
    source->clip = scenes::GeneratedSounds::Jingle();
    for (const float v : {-1.0f, 2.0f, 0.3f})
        source->SetVolume(v);
    EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
    EXPECT_TRUE(mixer->Voices().empty()); // nothing at creation unless asked

    source->Play();
    world.Step(0.1f);
    source->Play(); // again: from the start, not a second voice on top
    // The mixer's list keeps stopped voices, so a restart shows as two entries with the first one
    // stopped.
    ASSERT_EQ(mixer->Voices().size(), 2u);
    EXPECT_TRUE(mixer->Voices()[0].stopped);
    EXPECT_TRUE(source->IsPlaying());
    world.Step(static_cast<float>(source->clip->Length()) + 0.01f);
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    world.Step(60.0f);
    EXPECT_TRUE(source->IsPlaying());
    // The source has to be silent before the reactivation below, or its playing there would prove
    // nothing about playOnAwake.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->playOnAwake = true;
    source->Owner().SetActive(false);
    source->Owner().SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
}

TEST(GeneratedSounds, ClipsHaveSoundAndStayInRange) {
    for (const AudioClipPtr& clip : {scenes::GeneratedSounds::Click(), scenes::GeneratedSounds::Switch(),
                                     scenes::GeneratedSounds::Swish(), scenes::GeneratedSounds::Jingle(),
                                     scenes::GeneratedSounds::BackgroundLoop()}) {
        SCOPED_TRACE(clip->Name());
        ASSERT_FALSE(clip->Samples().empty());
        // The peak is taken over absolute values, so a wave that swings mostly below zero is
        // measured as well.
        float peak = 0.0f;
        for (float s : clip->Samples())
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.01f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_LT(std::abs(clip->Samples().front()), 0.05f); // no click at the start
    }
}
