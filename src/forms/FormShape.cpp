// What each form shows of itself in field units: the outlines the drill page draws, and the shape handles that
// the field views and the drill page draw on a selected form, each with the index a pick of it carries.

#include "forms/FormArc.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormGeometry.h"
#include "forms/FormLine.h"
#include "foundation/Bezier.h"

namespace {

bool HasCurvedSegment(const Bezier& curve)
{
    for (int i = 0; i + 1 < curve.GetNodeCount(); ++i)
        if (const BezierSegment* segment = curve.GetSegment(i); segment && segment->IsCurve())
            return true;
    return false;
}

// The curve as the field views draw it: its nodes where every segment is straight, else points along it.
std::vector<FormOutline> CurveOutline(const Bezier* curve)
{
    if (!curve || curve->GetNodeCount() < 2)
        return {};
    FormOutline outline;
    if (HasCurvedSegment(*curve)) {
        for (const VECTOR3& p : qvt::formgeom::BezierSamples(*curve))
            outline.points.emplace_back(p.x, p.y);
    } else {
        for (int i = 0; i < curve->GetNodeCount(); ++i)
            outline.points.emplace_back(curve->GetNode(i)->position.x, curve->GetNode(i)->position.y);
    }
    return {outline};
}

std::vector<FormHandle> NodeHandles(const Bezier* curve)
{
    std::vector<FormHandle> handles;
    for (int i = 0; curve && i < curve->GetNodeCount(); ++i) {
        const VECTOR3& p = curve->GetNode(i)->position;
        handles.push_back({static_cast<unsigned int>(i), VECTOR2(p.x, p.y)});
    }
    return handles;
}

std::vector<FormHandle> PointHandles(const VECTOR2* points, std::initializer_list<unsigned int> names)
{
    std::vector<FormHandle> handles;
    for (unsigned int name : names)
        handles.push_back({name, points[name]});
    return handles;
}

}  // namespace

std::vector<FormOutline> FormLine::GetOutlines() const
{
    if (!complete || points[0] == points[1])
        return {};
    return {FormOutline{{points[0], points[1]}, false}};
}

std::vector<FormHandle> FormLine::GetHandles() const
{
    return complete ? PointHandles(points, {0, 1}) : PointHandles(points, {0});
}

std::vector<FormOutline> FormArc::GetOutlines() const
{
    return m_complete ? std::vector<FormOutline>{FormOutline{m_vertexList, false}} : std::vector<FormOutline>{};
}

std::vector<FormHandle> FormArc::GetHandles() const
{
    return m_complete ? PointHandles(m_points, {1, 2, 3}) : PointHandles(m_points, {2, 3});
}

std::vector<FormOutline> FormCircle::GetOutlines() const
{
    // The ring, and the radius from the centre to the radius point.
    std::vector<FormOutline> outlines;
    if (m_complete)
        outlines.push_back(FormOutline{m_vertexList, true});
    outlines.push_back(FormOutline{{m_points[0], m_points[1]}, false});
    return outlines;
}

std::vector<FormHandle> FormCircle::GetHandles() const
{
    return m_complete ? PointHandles(m_points, {0, 1}) : PointHandles(m_points, {0});
}

std::vector<FormOutline> FormBezier::GetOutlines() const
{
    return CurveOutline(m_bezier.get());
}

std::vector<FormHandle> FormBezier::GetHandles() const
{
    return NodeHandles(m_bezier.get());
}

std::vector<FormOutline> FormBlock::GetOutlines() const
{
    return CurveOutline(m_outline.get());
}

std::vector<FormHandle> FormBlock::GetHandles() const
{
    return NodeHandles(m_outline.get());
}

std::vector<FormOutline> FormClone::GetOutlines() const
{
    return CurveOutline(m_clonedShape.get());
}

std::vector<FormHandle> FormClone::GetHandles() const
{
    return NodeHandles(m_sourceShape.get());
}
