/*
 * Shows a lock picture as the child of an empty sprite and keeps the badge listed with
 * QuibLockManager while it is in a scene.
 */
#include "framework/LockView.h"

#include "framework/QuibLockManager.h"

LockView* LockView::create() { return engine::createObject<LockView>(); }

bool LockView::init() {
    if (!Sprite::init()) return false;
    addLockPng();
    return true;
}

void LockView::addLockPng() {
    if (engine::Sprite* picture = engine::Sprite::create(kPictureFile)) {
        picture->setName(kPictureName);
        picture->setPosition(0, 0);
        addChild(picture);
    }
    setName(kBadgeName);
}

void LockView::changeLockPng() {
    // The old picture goes first because the new one takes the same name.
    removeChildByName(kPictureName, true);
    addLockPng();
}

void LockView::onEnter() {
    QuibLockManager::getInstance()->addLockView(this);
    Sprite::onEnter();
}

void LockView::onExit() {
    // The destructor makes this call again, so removeLockView has to accept a badge that is no
    // longer listed.
    QuibLockManager::getInstance()->removeLockView(this);
    Sprite::onExit();
}

// A badge freed without leaving the scene first (a torn-down run) must not stay listed.
LockView::~LockView() { QuibLockManager::getInstance()->removeLockView(this); }
