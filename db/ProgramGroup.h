#pragma once
// The program group number: which group of the suite's programs a program belongs to. Each
// program may declare it once, at build time, in one of its own source files:
//
//   KV_PROGRAM_GROUP(-2)
//
// A program that declares none belongs to group 0.

#define KV_PROGRAM_GROUP(number)                          \
    extern "C" {                                          \
    extern const int kv_program_group_id;                 \
    const int kv_program_group_id = (number);             \
    }

namespace kv {

// The declared number, read once.
int ProgramGroupNumber();

}  // namespace kv
