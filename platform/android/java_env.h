#pragma once

#include <jni.h>

#include <string>

/// Keeps the Java VM the library was loaded into, for every later call into Java.
void keep_java_vm(JavaVM* vm);

/// The Java environment of the calling thread, or null when no VM is kept or the thread cannot
/// be attached. A thread that is not attached yet is attached here and detached when it ends.
JNIEnv* java_env();

/// The text of a Java string as UTF-8 (empty for null).
std::string utf8_string(JNIEnv* env, jstring text);
