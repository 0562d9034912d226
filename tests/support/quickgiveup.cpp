#include "quickgiveup.h"

#include "communicationthread.h"

QuickGiveUp::QuickGiveUp() { CommunicationThread::getInstance()->giveUpAfterTick = Tick; }

QuickGiveUp::~QuickGiveUp() { CommunicationThread::getInstance()->giveUpAfterTick = CommandQueue::GiveUpAfterTick; }
