#pragma once
// The names the program loads on OpenGL's selection name stack as it draws for a pick: the code that reads the hits
// back compares them with the same names.

constexpr unsigned int kPickPerformer = 200;
constexpr unsigned int kPickForm = 201;
constexpr unsigned int kPickForms = 203;
constexpr unsigned int kPickPerformers = 204;
constexpr unsigned int kPickNextPath = 320;
constexpr unsigned int kPickPreviousPath = 321;
constexpr unsigned int kPickTool = 800;
constexpr unsigned int kPickRotate = 902;
constexpr unsigned int kPickExpand = 909;
constexpr unsigned int kPickGroupLine = 1081;
constexpr unsigned int kPickGroups = 1082;
