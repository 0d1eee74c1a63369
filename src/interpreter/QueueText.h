#pragma once
// The queue's line ends made uniform before a line is cut: line feeds go,
// runs of empty lines shrink, a TAB ends a line, "(;)" inside a line splits
// it and "(;)" at a line end joins the next line with the stored line break
// "(ER)".
#include "state/InputQueue.h"
#include <QString>

QString normaliseQueueText(QString text);

// Normalises the front of the queue: at least its first line, and only as far
// as the text behind cannot change the result, so a long queue costs no more
// per line than a short one.
void normaliseQueueFront(InputQueue& queue);

// Removes the line feeds in front of and directly after the queue's first
// line end (all of them when it holds no line end).
void dropFrontLineFeeds(InputQueue& queue);
