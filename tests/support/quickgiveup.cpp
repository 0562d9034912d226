/*
 * Holds the transport's give-up tick at Tick while alive, then restores CommandQueue's default.
 */
#include "quickgiveup.h"

#include "communicationthread.h"

QuickGiveUp::QuickGiveUp() { CommunicationThread::getInstance()->setGiveUpAfterTick(Tick); }

QuickGiveUp::~QuickGiveUp() { CommunicationThread::getInstance()->setGiveUpAfterTick(CommandQueue::GiveUpAfterTick); }
