// The audio service's category volumes and their fades.

#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/CategoryFade.h"
#include "platform/audio/HALAudio.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRTimer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr float kQuietestDecibels = -100.0f;

/// How old a fade counts as when the timer has not moved since its start, in seconds.
constexpr float kFirstFadeStep = 0.1f;

void SetVolumeIn(BankDirectory& bank, const char* category, float volume)
{
    if (_AudioBank_Category* record = bank.categories.Find(category))
        record->volume = volume;
}

/// Where a fade ends. `record` may be null.
float ResolveTarget(FadeKind kind, const _AudioBank_Category* record, float target)
{
    // A negative target asks for the default: silence for a fade out; for a fade in the record's
    // saved volume, or 1 without a record. With a saved volume of 0.7, a fade in to -1 ends at
    // 0.7. A target that is no number is returned as it is.
    if (!(target < 0.0f))
        return target;
    if (kind == FadeKind::Out)
        return 0.0f;
    return record ? record->savedVolume : 1.0f;
}

}  // namespace

// Spreads three powers of ten over the range from -100 to 0: 0 gives 1, -20 gives about 0.25 and
// -100 gives 0.001, so the result never reaches 0. Levels above 0 count as 0.
float ZRAudio::DBToVol(float dB)
{
    // A level that is no number fails the comparison and becomes the quietest one.
    const float limited = dB >= kQuietestDecibels ? std::min(dB, 0.0f) : kQuietestDecibels;
    return static_cast<float>(std::pow(10.0, 3.0f * limited / 100.0f));
}

// The sound bank's record wins when both chosen banks have the category.
_AudioBank_Category* ZRAudio::FindCurrentCategory(const char* category) const
{
    _AudioBank_Category* record = FindCategory(category);
    return record ? record : FindCategoryStream(category);
}

float ZRAudio::AdjustVolumeBasedOnCategory(const char* category, float volume) const
{
    const _AudioBank_Category* record = FindCurrentCategory(category);
    return record ? volume * record->volume : volume;
}

// Writes to the loaded banks, not just the chosen ones, so that sounds started later find the new
// volume, and then changes what is playing now.
void ZRAudio::SetCategoryVolume(const char* category, float volume)
{
    for (_AudioBank* bank : m_soundBanks)
        SetVolumeIn(*bank, category, volume);
    for (_StreamBankHeader* bank : m_streamBanks)
        SetVolumeIn(*bank, category, volume);
    AdjustVolumes(category, volume);
}

bool ZRAudio::AdjustVolumes(const char* category, float volume)
{
    if (!m_hal)
        return false;
    for (_AudioStream* stream : m_streams) {
        // Scales the base volume, not the one now heard, so repeated calls do not add up: a base
        // of 0.8 at volume 0.5 gives 0.4 however often it is set.
        if (stream->category == category && m_hal->IsStreamPlaying(stream))
            m_hal->SetStreamVolume(stream, stream->baseVolume * volume);
    }
    for (SFXVoice* voice = m_playing; voice; voice = voice->next) {
        if (voice->category == category)
            SetVolumeSFX(voice, voice->baseVolume * volume);
    }
    return true;
}

void ZRAudio::FadeOutCategory(const char* category, float duration, float target)
{
    FadeCurrentBanks(FadeKind::Out, category, duration, target);
}

void ZRAudio::FadeInCategory(const char* category, float duration, float target)
{
    FadeCurrentBanks(FadeKind::In, category, duration, target);
}

void ZRAudio::FadeOutCategoryAllBanks(const char* category, float duration, float target)
{
    FadeAllBanks(FadeKind::Out, category, duration, target);
}

void ZRAudio::FadeInCategoryAllBanks(const char* category, float duration, float target)
{
    FadeAllBanks(FadeKind::In, category, duration, target);
}

void ZRAudio::FadeCurrentBanks(FadeKind kind, const char* category, float duration, float target)
{
    if (!category) {
        FadeBank(kind, m_currentBank, duration, target);
        FadeBank(kind, m_currentStreamBank, duration, target);
        return;
    }
    _AudioBank_Category* record = FindCurrentCategory(category);
    // Two fades on one category would overwrite each other's volume, and a category already at its
    // target needs none.
    if (record && !IsFading(category) && record->volume != ResolveTarget(kind, record, target))
        StartFade(kind, category, record, duration, target);
}

void ZRAudio::FadeAllBanks(FadeKind kind, const char* category, float duration, float target)
{
    if (!category) {
        for (_AudioBank* bank : m_soundBanks)
            FadeBank(kind, bank, duration, target);
        for (_StreamBankHeader* bank : m_streamBanks)
            FadeBank(kind, bank, duration, target);
    } else if (!IsFading(category)) {
        // The record may be null here, when neither chosen bank has the category: the fade then
        // counts from volume 1 and saves nothing.
        StartFade(kind, category, FindCurrentCategory(category), duration, target);
    }
}

void ZRAudio::FadeBank(FadeKind kind, BankDirectory* bank, float duration, float target)
{
    if (!bank)
        return;
    for (_AudioBank_Category& record : bank->categories.records) {
        // Banks can share a category. The first one starts the fade, which SetCategoryVolume
        // applies to the others as well; a later one only saves its own volume for the next fade
        // in.
        if (!IsFading(record.name.c_str()))
            StartFade(kind, record.name.c_str(), &record, duration, target);
        else if (kind == FadeKind::Out)
            record.savedVolume = record.volume;
    }
}

bool ZRAudio::IsFading(const char* category) const
{
    return m_fades.Find([=](const _CategoryFade& fade) { return fade.category == category; }) != nullptr;
}

// The starting volume comes from the chosen banks, through AdjustVolumeBasedOnCategory, even when
// `record` belongs to another bank.
void ZRAudio::StartFade(FadeKind kind, const char* category, _AudioBank_Category* record, float duration, float target)
{
    target = ResolveTarget(kind, record, target);
    auto fade =
        std::make_unique<_CategoryFade>(_CategoryFade{.category = {category},
                                                      .startTime = g_App->timer->GetTimeInSeconds(),
                                                      .duration = duration,
                                                      .offset = AdjustVolumeBasedOnCategory(category, 1.0f) - target,
                                                      .target = target,
                                                      .kind = kind});
    // The list owns the fade from here on. If it has no room, the local pointer frees the fade and
    // the volume stays as it is.
    if (m_fades.Append(fade.get()))
        fade.release();
    // A later fade in with a negative target goes back to this.
    if (record && kind == FadeKind::Out)
        record->savedVolume = record->volume;
}

void ZRAudio::UpdateFade(_CategoryFade* fade)
{
    double elapsed = g_App->timer->GetTimeInSeconds() - fade->startTime;
    // Gives the first update a step to take: a fade out from 1 to 0 over 2 seconds begins with 1 -
    // 0.1 / 2 = 0.95.
    if (elapsed == 0.0)
        elapsed = kFirstFadeStep;

    // A duration of 0 makes this infinite, but the test below then ends the fade before it is
    // used.
    const double travelled = elapsed / fade->duration;
    // Stands unchanged in the update that ends the fade, so the last volume set is exactly the
    // target.
    float volume = fade->target;
    if (!(elapsed <= fade->duration))  // also ends one whose duration is no number
        fade->kind = FadeKind::Finished;
    else if (fade->kind == FadeKind::Out)
        volume = std::max(static_cast<float>(fade->offset - travelled), 0.0f);
    else
        volume = std::min(static_cast<float>(travelled), fade->target);
    SetCategoryVolume(fade->category.Text(), volume);
}

void ZRAudio::UpdateFades()
{
    for (_CategoryFade* fade : m_fades) {
        if (fade->kind != FadeKind::Finished)
            UpdateFade(fade);
    }
    // Only one an update: until its turn, a finished fade still keeps others off its category.
    int32_t index = -1;
    // With no finished fade, Find gives null, which delete ignores. Otherwise the entry has to go
    // by its index, as its pointer is no longer valid.
    delete m_fades.Find([](const _CategoryFade& fade) { return fade.kind == FadeKind::Finished; }, &index);
    m_fades.Remove(index);
}
