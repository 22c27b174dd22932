#pragma once

#include <jni.h>

#include <string>

/// Keeps the Java VM the library was loaded into, for every later call into Java.
void keep_java_vm(JavaVM* vm);

/// Keeps a global reference to the host class, looked up once where Java loads the library:
/// FindClass on a thread that native code attached sees only the system's classes.
void keep_host_class(JNIEnv* env, jclass host);

/// The host class kept at library load, or null (the lookup failed, logged once).
jclass host_class();

/// The Java environment of the calling thread, or null when no VM is kept or the thread cannot
/// be attached. A thread that is not attached yet is attached here and detached when it ends.
JNIEnv* java_env();

/// The text of a Java string as UTF-8 (empty for null).
std::string utf8_string(JNIEnv* env, jstring text);
