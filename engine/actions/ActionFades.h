#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"

namespace eng {

// Fades the node's opacity from its opacity at the start to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* copy() const override;

protected:
    FadeTo(float duration, uint8_t opacity);

    float m_from = 0;
    uint8_t m_to;
};

// Fades the node in from fully transparent to fully opaque, whatever its
// opacity at the start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    void startWithTarget(Node* target) override;
    FadeIn* copy() const override;
    // A fade out.
    FadeTo* reverse() const override;

private:
    explicit FadeIn(float duration);
};

// Fades the node out from fully opaque to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    void startWithTarget(Node* target) override;
    FadeOut* copy() const override;
    // A fade in.
    FadeTo* reverse() const override;

private:
    explicit FadeOut(float duration);
};

// Tints the node from its colour at the start to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* copy() const override;

private:
    TintTo(float duration, const Color3B& color);

    Color3B m_to;
    Color3B m_from;
};

// Adds to each channel of the node's colour (the sums stay within 0-255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* copy() const override;
    TintBy* reverse() const override;

private:
    TintBy(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    int16_t m_deltaRed, m_deltaGreen, m_deltaBlue;
    Color3B m_from;
};

// Hides and shows the node `times` times over the duration; in each of them
// it is hidden for the first half and shown for the second. When it stops
// the node is as visible as it was at the start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* copy() const override;
    Blink* reverse() const override { return copy(); }

private:
    Blink(float duration, unsigned times);

    unsigned m_times;
    bool m_wasVisible = true;
};

}  // namespace eng
