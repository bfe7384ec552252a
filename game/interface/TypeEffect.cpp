/*
 * Offers two timed routines that reveal a label's text, one by rewriting the string and one by
 * raising its visible character count.
 */
#include "game/interface/TypeEffect.h"

#include "engine/core/GameObject.h"

namespace Generic {

void TypeEffect::start() { m_text = gameObject().getComponent<engine::UiText>(); }

void TypeEffect::StartShowingText() { startRoutine(TypeText()); }

engine::Routine TypeEffect::TypeText() {
  m_text = gameObject().getComponent<engine::UiText>();
  if (!m_text) co_return;
  // The full text is copied first, because the label itself is overwritten with ever longer
  // prefixes of it.
  charA = m_text->text;
  std::size_t counter = 1;
  for (std::size_t j = 0; j < charA.size(); ++j) {
    // The label may have gone during the wait.
    if (!m_text) co_return;
    m_text->setText(charA.substr(0, counter));
    co_await engine::WaitForSeconds{kTypeStep};
    ++counter;
  }
  co_await engine::WaitForSeconds{kTypeTail};
}

engine::Routine TypeEffect::RevelEffect() {
  if (!m_text) co_return;
  const int total = m_text->characterCount();
  for (int counter = 0; m_text; ++counter) {
    // With 3 characters this runs 0, 1, 2, 3, 0; the added 1 also prevents a modulo by zero for an
    // empty label.
    const int shown = counter % (total + 1);
    m_text->maxVisibleCharacters = shown;
    if (shown >= total) co_await engine::WaitForSeconds{kRevealHold};
    co_await engine::WaitForSeconds{kRevealStep};
  }
}

void TypeEffect::describe(engine::TypeDescriber<TypeEffect>& d) {
  d.method("StartShowingText", &TypeEffect::StartShowingText)
      .routine("TypeText", &TypeEffect::TypeText)
      .routine("RevelEffect", &TypeEffect::RevelEffect);
}

WOOLWOOD_COMPONENT(TypeEffect)

}  // namespace Generic
