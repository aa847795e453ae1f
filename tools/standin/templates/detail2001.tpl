{*FHEAD}
0{,}示例宝贝详情{,}http://img.kestrune.example/mb/item2001.jpg{,}</F>
5.3{,}2001{,}20120301{,}2{,}0{,}0{,}0{,}0{,}0{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
750{,}1570{,}</F>
0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}1{,}1{,}1{,}1{,}1{,}1{,}1{,}1{,}</F>
{/FHEAD}
{*HTML_Code*}
<html>
<head><title>宝贝描述</title>
<style type="text/css">
* { box-sizing:border-box; }
body { margin:0; font-size:12px; color:#333333; }
.title { width:750px; height:40px; line-height:40px; padding-left:16px; font-size:16px; font-weight:bold; color:#FFFFFF; background:#A53A3A; }
.part { width:750px; overflow:hidden; padding:0 10px; }
.foot { width:750px; height:30px; line-height:30px; text-align:center; color:#A53A3A; }
</style></head>
<body>
<!--GoodsTemplate_Code_Star--><div style="width:750px">
<!--BBMB_Top_Code_Star--><div class="top">
<div class="title">搭配推荐</div>
<div id="Collocation_Code" class="part" style="min-height:220px"><!--Collocation_Code_Star-->搭配宝贝<!--Collocation_Code_End--></div>
</div><!--BBMB_Top_Code_End-->
<!--BBMB_PicXQ_Code_Star--><div class="picxq">
<div class="title">宝贝图片</div>
<div id="BBPic_Code" class="part" style="min-height:400px"><!--BBPic_Code_Star-->宝贝图片<!--BBPic_Code_End--></div>
<div class="title">宝贝描述</div>
<div id="BBText_Code" class="part" style="min-height:300px"><!--BBText_Code_Star-->宝贝描述<!--BBText_Code_End--></div>
</div><!--BBMB_PicXQ_Code_End-->
<!--BBMB_GMXZ_Code_Star--><div class="gmxz">
<div class="title">购买须知</div>
<div id="Notes_Code" class="part" style="min-height:200px"><!--Notes_Code_Star-->购买须知<!--Notes_Code_End--></div>
<div class="title">相关宝贝</div>
<div id="Similar_Code" class="part" style="min-height:220px"><!--Similar_Code_Star-->相关宝贝<!--Similar_Code_End--></div>
</div><!--BBMB_GMXZ_Code_End-->
<div class="foot">感谢您的光临，祝您购物愉快！</div>
</div><!--GoodsTemplate_Code_End-->
</body>
</html>
{/HTML_Code/}
{*HTML_GoodsPic_Set}
0{,}10{,}300{,}730{,}400{,}600{,}0{,}</F>
http://img.kestrune.example/g/p0.jpg{,}http://img.kestrune.example/g/p1.jpg{,}{,}{,}{,}{,}{,}{,}</F>
正面{,}侧面{,}{,}{,}{,}{,}{,}{,}</F>
600,450{,}200,800{,}{,}{,}{,}{,}{,}{,}</F>
{,}</F>
{/HTML_GoodsPic_Set}
{*HTML_GoodsText_Set}
0{,}10{,}740{,}730{,}300{,}</F>
<p style="font-size:14px;line-height:24px">手工拉坯的紫砂茶壶，容量 300 毫升，出水顺畅，适合冲泡乌龙茶与普洱茶。每把壶都经过三次打磨，手感温润。</p></F>
{,}</F>
{,}</F>
{,}</F>
{/HTML_GoodsText_Set}
{*HTML_BuyNote_Set}
0{,}10{,}1080{,}730{,}200{,}</F>
<p style="font-size:14px;line-height:24px">宝贝均为手工制作，尺寸与颜色可能略有差异。下单前如有疑问，请先咨询客服。</p></F>
{,}</F>
{,}</F>
{,}</F>
{/HTML_BuyNote_Set}
{*HTML_Collocation_Goods}
0{,}10{,}40{,}730{,}220{,}</F>
{,}{,}160{,}160{,}4{,}720{,}</F>
<div class="dp"><!--Collocation_Code--></div></F>
<tr><td valign="top"><!--Goods_Code1--></td><td valign="top"><!--Goods_Code2--></td><td valign="top"><!--Goods_Code3--></td><td valign="top"><!--Goods_Code4--></td></tr></F>
<a href="<!--Sell_URL-->"><img src="<!--Picture-->" style="max-width:160px;max-height:160px"></a><br><!--Name--> ￥<!--Price--><br><!--Reason--></F>
http://shop0.market.example/m0.htm{,}http://shop0.market.example/m1.htm{,}http://shop0.market.example/m2.htm{,}http://shop0.market.example/m3.htm{,}http://shop0.market.example/m4.htm{,}{,}{,}{,}{,}{,}</F>
http://img.kestrune.example/g/m0.jpg{,}http://img.kestrune.example/g/m1.jpg{,}http://img.kestrune.example/g/m2.jpg{,}http://img.kestrune.example/g/m3.jpg{,}http://img.kestrune.example/g/m4.jpg{,}{,}{,}{,}{,}{,}</F>
搭配 0{,}搭配 1{,}搭配 2{,}搭配 3{,}搭配 4{,}{,}{,}{,}{,}{,}</F>
10.00{,}20.00{,}30.00{,}40.00{,}50.00{,}{,}{,}{,}{,}{,}</F>
百搭{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{/HTML_Collocation_Goods}
{*HTML_Similar_Goods}
0{,}10{,}1320{,}730{,}220{,}</F>
{,}{,}160{,}160{,}4{,}720{,}</F>
<div class="xg"><!--Similar_Code--></div></F>
<tr><td valign="top"><!--Goods_Code1--></td><td valign="top"><!--Goods_Code2--></td><td valign="top"><!--Goods_Code3--></td><td valign="top"><!--Goods_Code4--></td></tr></F>
<a href="<!--Sell_URL-->"><img src="<!--Picture-->" style="max-width:160px;max-height:160px"></a><br><!--Name--> ￥<!--Price--></F>
http://shop0.market.example/r0.htm{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
http://img.kestrune.example/g/r0.jpg{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
相关 0{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
15.00{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{/HTML_Similar_Goods}
{*BBMB_TopArea_Set}
0{,}660{,}10{,}</F>
{/BBMB_TopArea_Set}
{*BBMB_PicXQArea_Set}
0{,}660{,}270{,}</F>
{/BBMB_PicXQArea_Set}
{*BBMB_GMXZArea_Set}
0{,}660{,}1050{,}</F>
{/BBMB_GMXZArea_Set}