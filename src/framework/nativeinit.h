#pragma once

class AppShell;

// What the Java renderer's nativeInit does when its GL surface is created:
// the first time it starts the application; when the surface is re-created
// after the app returned, it rebuilds the GL objects the lost context took
// with it. Returns the shell it created, or null on a re-creation.
AppShell* nativeInit(int width, int height);

// The JNI version JNI_OnLoad reports (1.4).
constexpr int kJniVersion = 0x00010004;
