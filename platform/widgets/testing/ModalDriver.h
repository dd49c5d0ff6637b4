#pragma once

#include "platform/widgets/ModalResult.h"

#include <QString>

#include <functional>

class QWidget;

// Helpers for window tests that drive modal windows as a user would. Each
// helper queues an answer for the next modal window that appears; queued
// answers go to successive modal windows in order. An answer whose window
// does not appear within the time-out, or whose window stays open after it,
// fails the running test (the window is then closed) instead of hanging it.
namespace platform::testing {

constexpr int kModalTimeoutMs = 5000;

using ModalAction = std::function<void(QWidget* modal)>;

// Runs action on the next modal window (QApplication::activeModalWidget()).
void onNextModal(ModalAction action, int timeoutMs = kModalTimeoutMs);

// Clicks the button of the next modal window whose caption, without access
// key marks, is text ("Yes", "OK", ...).
void answerWithButton(const QString& text, int timeoutMs = kModalTimeoutMs);
// Clicks the button of the next modal window whose "modalResult" property
// is result (the message dialogs' buttons and platform::Button have one).
void answerWithResult(ModalResult result, int timeoutMs = kModalTimeoutMs);

// Presses a key in the next modal window, at its focused control.
void pressEscape(int timeoutMs = kModalTimeoutMs);
void pressEnter(int timeoutMs = kModalTimeoutMs);

// Types path into the next file dialog and accepts it, or cancels it.
void chooseFile(const QString& path, int timeoutMs = kModalTimeoutMs);
void cancelFileDialog(int timeoutMs = kModalTimeoutMs);

// The same actions on a modal window at hand (inside an onNextModal action).
bool clickButton(QWidget* modal, const QString& text);
bool clickButtonWithResult(QWidget* modal, ModalResult result);
void pressKey(QWidget* modal, int key);

// Answers still waiting for their window; tests can check it is 0 at the end.
int pendingModalActions();
// Drops every waiting answer.
void clearModalActions();

} // namespace platform::testing
